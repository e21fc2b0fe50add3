#include "address/dialogs/FieldMappingDlg.h"

#include <commctrl.h>

#include <cstdio>

#include "address/dialogs/ListViewRows.h"
#include "address/dialogs/PathListBox.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

std::wstring Wide(const CSprString& text) { return std::wstring(text.View().begin(), text.View().end()); }

}  // namespace

BOOL CFieldMappingDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    wchar_t caption[256] = {};
    ::GetWindowTextW(m_hWnd, caption, 256);
    const std::wstring title = std::wstring(caption) + L"－読込ファイル[" + m_fileName + L"]";
    ::SetWindowTextW(m_hWnd, title.c_str());

    HWND items = Item(kItemList);
    ListView_SetExtendedListViewStyle(items, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddListColumn(items, 0, 90, L"項目");
    for (int slot = 1; slot <= kMaxSlots; ++slot)
        AddListColumn(items, slot, 80, L"割付" + std::to_wstring(slot));
    for (size_t row = 0; row < m_targets.size(); ++row)
        InsertListRow(items, static_cast<int>(row), m_targets[row]);
    ListView_SetItemState(items, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    CSprData first;
    if (ADL_GetOrderRecord(1, first) != 0) {
        EndDialog(static_cast<int>(kUnreadableRecord));
        return FALSE;
    }
    columns.resize(static_cast<size_t>(first.Count()));
    for (Assignment& assigned : columns)
        if (assigned.target < 0 || assigned.target > static_cast<int>(m_targets.size()) || assigned.slot < 1 ||
            assigned.slot > kMaxSlots)
            assigned = {};
    HWND list = Item(kColumnList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client{};
    ::GetClientRect(list, &client);
    AddListColumn(list, 0, client.right * 2, L"");
    for (size_t k = 0; k < columns.size(); ++k)
        InsertListRow(list, static_cast<int>(k), L"");
    SelectRow(list, 0);
    ::CheckDlgButton(m_hWnd, kSkipFirst, skipFirstRow ? BST_CHECKED : BST_UNCHECKED);
    ShowRecord(1);
    UpdateButtons();
    return TRUE;
}

int CFieldMappingDlg::FocusedRow() const { return ListView_GetNextItem(Item(kItemList), -1, LVNI_FOCUSED); }

int CFieldMappingDlg::SelectedColumn() const { return SelectedRow(Item(kColumnList)); }

std::wstring CFieldMappingDlg::ColumnText(int column) const {
    wchar_t number[16] = {};
    std::swprintf(number, 16, L"%02d", column + 1);
    const auto at = static_cast<size_t>(column);
    return std::wstring(number) + L" " + (at < m_texts.size() ? m_texts[at] : L"");
}

bool CFieldMappingDlg::ShowRecord(int n) {
    CSprData record;
    if (ADL_GetOrderRecord(n, record) != 0)
        return false;
    m_record = n;
    m_texts.assign(columns.size(), L"");
    for (size_t k = 0; k < columns.size(); ++k)
        if (const CSprData* value = record.Find(static_cast<int>(k) + 1))
            m_texts[k] = Wide(value->ToText());
    HWND list = Item(kColumnList);
    for (size_t k = 0; k < columns.size(); ++k)
        SetListCell(list, static_cast<int>(k), 0, ColumnText(static_cast<int>(k)));
    ShowAssignments();
    ::EnableWindow(Item(kPrevious), n > 1);
    ::EnableWindow(Item(kNext), n < m_recordCount);
    const std::wstring counter = std::to_wstring(n) + L"/" + std::to_wstring(m_recordCount);
    ::SetDlgItemTextW(m_hWnd, kCounter, counter.c_str());
    return true;
}

void CFieldMappingDlg::ShowAssignments() {
    HWND items = Item(kItemList);
    for (int row = 0; row < static_cast<int>(m_targets.size()); ++row)
        for (int slot = 1; slot <= kMaxSlots; ++slot)
            SetListCell(items, row, slot, L"");
    for (size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].target == 0)
            continue;
        SetListCell(items, columns[k].target - 1, columns[k].slot, ColumnText(static_cast<int>(k)));
    }
}

int CFieldMappingDlg::FreeSlot(int row) const {
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        bool taken = false;
        for (const Assignment& assigned : columns)
            taken = taken || (assigned.target == row + 1 && assigned.slot == slot);
        if (!taken)
            return slot;
    }
    return 0;
}

bool CFieldMappingDlg::AnyAssigned() const {
    for (const Assignment& assigned : columns)
        if (assigned.target != 0)
            return true;
    return false;
}

void CFieldMappingDlg::Assign(int column, int row, int slot) {
    columns[static_cast<size_t>(column)] = {row + 1, slot};
    ShowAssignments();
}

void CFieldMappingDlg::UpdateButtons() {
    const int row = FocusedRow(), column = SelectedColumn();
    const int free = row >= 0 ? FreeSlot(row) : 0;
    const bool columnFree = column >= 0 && column < static_cast<int>(columns.size()) &&
                            columns[static_cast<size_t>(column)].target == 0;
    ::SetDlgItemTextW(m_hWnd, kAssign, free > 1 ? L"＜ 追加(&S)" : L"＜ 指定(&S)");
    ::EnableWindow(Item(kAssign), free != 0 && columnFree);
    ::EnableWindow(Item(kRemove), row >= 0 && free != 1);
    ::EnableWindow(Item(kRemoveAll), AnyAssigned());
}

void CFieldMappingDlg::OnAssign() {
    const int row = FocusedRow(), column = SelectedColumn();
    if (row < 0 || column < 0 || column >= static_cast<int>(columns.size()) ||
        columns[static_cast<size_t>(column)].target != 0)
        return;
    const int slot = FreeSlot(row);
    if (slot == 0)
        return;
    Assign(column, row, slot);
    // On to the next item and the next column: files list them in order.
    HWND items = Item(kItemList);
    if (row + 1 < static_cast<int>(m_targets.size())) {
        ListView_SetItemState(items, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(items, row + 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(items, row + 1, FALSE);
    }
    if (column + 1 < static_cast<int>(columns.size()))
        SelectRow(Item(kColumnList), column + 1);
    UpdateButtons();
}

void CFieldMappingDlg::OnRemove() {
    const int row = FocusedRow();
    int freed = -1;
    for (size_t k = 0; k < columns.size(); ++k)
        if (columns[k].target == row + 1) {
            columns[k] = {};
            if (freed < 0)
                freed = static_cast<int>(k);
        }
    if (freed >= 0)
        SelectRow(Item(kColumnList), freed);
    ShowAssignments();
    UpdateButtons();
}

void CFieldMappingDlg::OnRemoveAll() {
    for (Assignment& assigned : columns)
        assigned = {};
    SelectRow(Item(kColumnList), 0);
    ShowAssignments();
    UpdateButtons();
}

BOOL CFieldMappingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kAssign: OnAssign(); return TRUE;
        case kRemove: OnRemove(); return TRUE;
        case kRemoveAll: OnRemoveAll(); return TRUE;
        case kPrevious:
        case kNext: ShowRecord(m_record + (id == kNext ? 1 : -1)); return TRUE;
        default: break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CFieldMappingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const bool items = header->idFrom == static_cast<UINT_PTR>(kItemList);
    const bool columnList = header->idFrom == static_cast<UINT_PTR>(kColumnList);
    if ((items || columnList) && header->code == LVN_ITEMCHANGED)
        UpdateButtons();
    else if (columnList && header->code == NM_DBLCLK)
        OnAssign();
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CFieldMappingDlg::OnOK() {
    if (!AnyAssigned()) {
        ShowErrorCode(kNothingAssigned);
        return;
    }
    skipFirstRow = ::IsDlgButtonChecked(m_hWnd, kSkipFirst) == BST_CHECKED;
    EndDialog(IDOK);
}
