/*
 * Fills a list view with one row per non-empty path and reads the selection back as text. Rows are
 * numbered without the empty paths, so a row is not always an index into the caller's vector.
 */
#include "address/dialogs/PathListBox.h"

#include <commctrl.h>

#include "address/dialogs/ListViewRows.h"

int FillPathList(HWND list, const std::vector<std::wstring>& paths) {
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    // Width 0 is only a start: autosizing measures rows that are already there.
    AddListColumn(list, 0, 0, L"");
    int rows = 0;
    for (const std::wstring& path : paths)
        if (!path.empty())
            InsertListRow(list, rows++, path);
    // The list measures its own rows, with the room it draws around a text.
    ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
    if (rows > 0)
        SelectRow(list, 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    return rows;
}

int SelectedRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

void SelectRow(HWND list, int row) {
    // Index -1 addresses all rows, so an earlier selection does not remain beside the new one.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

std::wstring SelectedPath(HWND list) {
    const int row = SelectedRow(list);
    return row < 0 ? std::wstring() : ListCellText(list, row, 0);
}
