#include "address/dialogs/PathListBox.h"

#include <commctrl.h>

#include "address/dialogs/ListViewRows.h"

int FillPathList(HWND list, const std::vector<std::wstring>& paths) {
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0, rows = 0;
    std::vector<const std::wstring*> shown;
    for (const std::wstring& path : paths) {
        if (path.empty())
            continue;
        SIZE size{};
        ::GetTextExtentPoint32W(dc, path.c_str(), static_cast<int>(path.size()), &size);
        widest = size.cx > widest ? size.cx : widest;
        shown.push_back(&path);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    AddListColumn(list, 0, widest + 5, L"");
    for (const std::wstring* path : shown)
        InsertListRow(list, rows++, *path);
    if (rows > 0)
        SelectRow(list, 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    return rows;
}

int SelectedRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

void SelectRow(HWND list, int row) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

std::wstring SelectedPath(HWND list) {
    const int row = SelectedRow(list);
    return row < 0 ? std::wstring() : ListCellText(list, row, 0);
}
