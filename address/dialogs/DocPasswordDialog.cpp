#include "address/dialogs/DocPasswordDialog.h"

#include "address/dialogs/SecretText.h"
#include "uilib/dialog/QxMessageBox.h"

CDocPasswordDialog::~CDocPasswordDialog() { WipePassword(m_password); }

BOOL CDocPasswordDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    HWND edit = ::GetDlgItem(m_hWnd, kPasswordEdit);
    ::SendMessageW(edit, EM_LIMITTEXT, 15, 0);
    ::SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    ::SetFocus(edit);
    return FALSE;
}

void CDocPasswordDialog::OnOK() {
    HWND edit = ::GetDlgItem(m_hWnd, kPasswordEdit);
    std::wstring entry(static_cast<size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    entry.resize(static_cast<size_t>(::GetWindowTextW(edit, entry.data(), static_cast<int>(entry.size()))));
    const bool same = Matches(entry);
    WipePassword(entry);
    if (same) {
        EndDialog(IDOK);
        return;
    }
    ShowMessageCode(kMismatch);
    ::SetWindowTextW(edit, L"");
    ::SetFocus(edit);
}
