/*
 * Shows the history entries as checkable rows and turns the boxes into a selection for the caller
 * or into removals from m_entries. The row number is the shared key: row n of the view is entry n
 * of m_entries, so both have to change together. Box changes arrive through OnNotify, which sets
 * the buttons again; clicks arrive through OnCommand. Open fills the public result members before
 * it ends the dialog, and the caller reads them afterwards.
 */
#include "address/dialogs/LoadHistoryDialog.h"

#include <commctrl.h>

#include "address/dialogs/ListViewRows.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kYes = 5;

void Enable(HWND dialog, int id, bool on) { ::EnableWindow(::GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// WM_NEXTDLGCTL also moves the default button mark, which a plain SetFocus in a dialog would leave
// behind.
void Focus(HWND dialog, int id) { ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, id)), TRUE); }

}  // namespace

BOOL CLoadHistoryDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    HWND list = List();
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT client{};
    ::GetClientRect(list, &client);
    // Leaves room for a vertical scroll bar, so a long list does not start to scroll sideways: a
    // client width of 300 with a 17 wide bar gives 283.
    AddListColumn(list, 0, client.right - ::GetSystemMetrics(SM_CXVSCROLL), L"");
    const std::vector<std::wstring> entries = m_entries.Entries();
    int row = 0;
    for (const std::wstring& entry : entries) {
        // Ends at an empty entry instead of skipping it, which keeps row and entry numbers equal.
        // The cap is the size of selection.
        if (entry.empty() || row >= kMaxEntries)
            break;
        InsertListRow(list, row++, entry);
    }
    Enable(m_hWnd, kOpen, false);
    Enable(m_hWnd, kDelete, false);
    if (row > 0) {
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        Enable(m_hWnd, kDeleteAll, false);
    }
    return TRUE;
}

int CLoadHistoryDialog::RowCount() const { return ListView_GetItemCount(List()); }

bool CLoadHistoryDialog::IsChecked(int row) const { return ListView_GetCheckState(List(), row) != FALSE; }

int CLoadHistoryDialog::CheckedCount() const {
    int count = 0;
    for (int row = 0; row < RowCount(); ++row)
        count += IsChecked(row) ? 1 : 0;
    return count;
}

void CLoadHistoryDialog::UpdateButtons() {
    const int checked = CheckedCount();
    if (checked == 0) {
        Enable(m_hWnd, kOpen, false);
        Enable(m_hWnd, kDelete, false);
    } else if (checked == 1 || m_multiOpen) {
        Enable(m_hWnd, kOpen, true);
        Enable(m_hWnd, kDelete, true);
    } else {
        // Delete keeps the state it got when the first box was checked, so several entries can
        // still be deleted while Open is off.
        Enable(m_hWnd, kOpen, false);  // only one may be opened
    }
}

BOOL CLoadHistoryDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == static_cast<UINT_PTR>(kList) && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Highlight and focus changes carry LVIF_STATE too, so UpdateButtons counts the boxes
        // afresh and does not rely on what this one change was.
        if (change->uChanged & LVIF_STATE)
            UpdateButtons();
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

BOOL CLoadHistoryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kOpen: OnOpen(); return TRUE;
        case kDelete: OnDelete(); return TRUE;
        case kDeleteAll: OnDeleteAll(); return TRUE;
        // Ends with IDOK just as Open does; the caller tells the two apart by selected.
        case kClose: EndDialog(IDOK); return TRUE;
        default: break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

// selection and shown run in parallel by row. With boxes 0 and 2 checked out of three rows, shown
// gets three texts and selection is true at 0 and 2.
void CLoadHistoryDialog::OnOpen() {
    selection.fill(false);
    selected = false;
    shown.clear();
    for (int row = 0; row < RowCount() && row < kMaxEntries; ++row) {
        shown.push_back(ListCellText(List(), row, 0));
        if (IsChecked(row))
            selection[static_cast<size_t>(row)] = selected = true;
    }
    if (!selected) {
        ShowMessageCode(kNothingChecked);
        return;
    }
    EndDialog(IDOK);
}

void CLoadHistoryDialog::OnDelete() {
    if (CheckedCount() == 0) {
        ShowMessageCode(kNothingChecked);
        return;
    }
    if (AskMessageCode(kDeleteQuestion) != kYes)
        return;
    // From the last row up, so that the rows still to go keep their numbers.
    for (int row = RowCount() - 1; row >= 0; --row) {
        if (!IsChecked(row))
            continue;
        // Entry and row go in the same pass, or the next index would point at different things in
        // the two lists.
        m_entries.Remove(row);
        ListView_DeleteItem(List(), row);
    }
    // The checked rows are gone, so nothing is left to open or delete. The focus must move as
    // well, since the button just clicked is now disabled and would take no keys.
    Enable(m_hWnd, kOpen, false);
    Enable(m_hWnd, kDelete, false);
    if (RowCount() > 0) {
        Focus(m_hWnd, kList);
    } else {
        Enable(m_hWnd, kDeleteAll, false);
        Focus(m_hWnd, kClose);
    }
}

void CLoadHistoryDialog::OnDeleteAll() {
    // The boxes are checked before the question, so the list shows what would go. They stay
    // checked when the answer is not yes.
    for (int row = 0; row < RowCount(); ++row)
        ListView_SetCheckState(List(), row, TRUE);
    if (AskMessageCode(kDeleteQuestion) != kYes)
        return;
    m_entries.RemoveAll();
    ListView_DeleteAllItems(List());
    Enable(m_hWnd, kOpen, false);
    Enable(m_hWnd, kDelete, false);
    Enable(m_hWnd, kDeleteAll, false);
    Focus(m_hWnd, kClose);
}
