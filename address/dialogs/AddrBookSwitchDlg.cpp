/*
 * Lets the user pick where the next address book comes from and leaves the answer in choice and
 * path for the caller to read after OK.
 */
#include "address/dialogs/AddrBookSwitchDlg.h"

#include <commctrl.h>

#include "address/dialogs/PathListBox.h"

BOOL CAddrBookSwitchDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, kNew, kSearch, kNew);
    HWND list = ::GetDlgItem(m_hWnd, kHistoryList);
    if (FillPathList(list, m_recent) == 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kHistory), FALSE);
        ::EnableWindow(list, FALSE);
    }
    return TRUE;
}

BOOL CAddrBookSwitchDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Going to the list means choosing from it.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The focus alone moves the radio button, even before a row is selected.
    if (header->idFrom == static_cast<UINT_PTR>(kHistoryList) && header->code == NM_SETFOCUS)
        ::CheckRadioButton(m_hWnd, kNew, kSearch, kHistory);
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CAddrBookSwitchDlg::OnOK() {
    // The button ids run in the order of Choice, so the distance from kNew is the choice: kSearch
    // gives 11163 - 11160 = 3.
    for (int id = kNew; id <= kSearch; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            choice = id - kNew;
    path.clear();
    if (choice == kChoiceHistory) {
        path = SelectedPath(::GetDlgItem(m_hWnd, kHistoryList));
        if (path.empty())
            return;  // nothing to open: the dialog stays
    }
    EndDialog(IDOK);
}
