/*
 * Copies two flags into check boxes on opening and back on OK; a cancelled dialog leaves the
 * caller's values as they were.
 */
#include "address/dialogs/AddrOpenDetailDlg.h"

BOOL CAddrOpenDetailDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, kForcedEdit, forcedEdit ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kReadOnly, readOnly ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CAddrOpenDetailDlg::OnOK() {
    forcedEdit = ::IsDlgButtonChecked(m_hWnd, kForcedEdit) == BST_CHECKED;
    readOnly = ::IsDlgButtonChecked(m_hWnd, kReadOnly) == BST_CHECKED;
    EndDialog(IDOK);
}
