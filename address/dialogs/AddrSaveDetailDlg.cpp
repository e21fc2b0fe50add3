/*
 * Edits the details of a save: file name, title, keywords, password and the read-only choice.
 * OnInitDialog fills the controls from the public members, and OnOK checks the input before it
 * writes any of them back. A stored password is represented by a placeholder, and the edit's
 * modify flag tells whether the user touched it. The password member is wiped before it is
 * replaced and again on destruction.
 */
#include "address/dialogs/AddrSaveDetailDlg.h"
#include "uilib/dialog/DialogItemText.h"

#include "address/dialogs/SecretText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Fifteen characters that stand for a stored password nobody can read.
constexpr wchar_t kPlaceholder[] = L"***************";

// A name only: the folder was chosen in the save dialog.
bool IsPlainFileName(const std::wstring& name) {
    // Refuses separators, wildcards and the two directory names, so the name can't lead out of the
    // chosen folder.
    return !name.empty() && name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos && name != L"." && name != L"..";
}

}  // namespace

CAddrSaveDetailDlg::~CAddrSaveDetailDlg() { WipePassword(password); }

BOOL CAddrSaveDetailDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::SetDlgItemTextW(m_hWnd, kFolderText, folder.c_str());
    ::SetDlgItemTextW(m_hWnd, kFileName, fileName.c_str());
    ::SetDlgItemTextW(m_hWnd, kTitle, title.c_str());
    ::SetDlgItemTextW(m_hWnd, kKeyword, keyword.c_str());
    // The modify flag is cleared after the text is set, so only the user's own typing raises it.
    HWND edit = ::GetDlgItem(m_hWnd, kPassword);
    ::SendMessageW(edit, EM_LIMITTEXT, kMaxPassword, 0);
    ::SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    ::SetWindowTextW(edit, keepPassword ? kPlaceholder : password.c_str());
    ::SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    ::CheckDlgButton(m_hWnd, kPasswordOn, passwordOn || keepPassword ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kReadOnly, readOnly ? BST_CHECKED : BST_UNCHECKED);
    EnablePassword();
    return TRUE;
}

void CAddrSaveDetailDlg::EnablePassword() {
    ::EnableWindow(::GetDlgItem(m_hWnd, kPassword), ::IsDlgButtonChecked(m_hWnd, kPasswordOn) == BST_CHECKED);
}

BOOL CAddrSaveDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Ticking the box moves the focus to the password, which can take it only once EnablePassword
    // has enabled it.
    if (LOWORD(wParam) == kPasswordOn && HIWORD(wParam) == BN_CLICKED) {
        EnablePassword();
        if (::IsDlgButtonChecked(m_hWnd, kPasswordOn) == BST_CHECKED)
            ::SetFocus(::GetDlgItem(m_hWnd, kPassword));
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CAddrSaveDetailDlg::OnOK() {
    const std::wstring name = DialogItemText(m_hWnd, kFileName);
    // Both refusals return before a member is changed, so the dialog stays open with the caller's
    // values intact.
    if (!IsPlainFileName(name)) {
        ::MessageBeep(MB_ICONWARNING);
        ::SetFocus(::GetDlgItem(m_hWnd, kFileName));
        return;
    }
    const bool on = ::IsDlgButtonChecked(m_hWnd, kPasswordOn) == BST_CHECKED;
    HWND edit = ::GetDlgItem(m_hWnd, kPassword);
    std::wstring typed = DialogItemText(m_hWnd, kPassword);
    if (on && typed.empty()) {
        ShowMessageCode(kEmptyPassword);
        ::SetFocus(edit);
        return;
    }
    // Worked out before keepPassword is overwritten below. Fifteen asterisks typed by hand raise
    // the modify flag and so count as a new password.
    const bool untouched = keepPassword && ::SendMessageW(edit, EM_GETMODIFY, 0, 0) == FALSE && typed == kPlaceholder;
    fileName = name;
    title = DialogItemText(m_hWnd, kTitle);
    keyword = DialogItemText(m_hWnd, kKeyword);
    passwordOn = on;
    // An untouched placeholder gives keepPassword true and an empty password; typing abc gives
    // false and abc; an unticked box gives false and empty.
    keepPassword = on && untouched;
    WipePassword(password);
    if (on && !untouched)
        password = typed;
    // The local copy of the password is wiped too, before its memory is released.
    WipePassword(typed);
    readOnly = ::IsDlgButtonChecked(m_hWnd, kReadOnly) == BST_CHECKED;
    EndDialog(IDOK);
}
