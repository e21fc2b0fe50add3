#include "filer/DocPasswordDialog.h"

#include <vector>

#include "uilib/dialog/QxMessageBox.h"

namespace filer {
namespace {

void Wipe(wchar_t* text, std::size_t count) { SecureZeroMemory(text, count * sizeof(wchar_t)); }

}  // namespace

CDocPasswordDialog::CDocPasswordDialog(const std::wstring& password, CFwWnd* parent)
    : CQxDialog(kTemplate, parent), m_password(password)
{
    m_wDialogOptions |= kDialogNoWindowless;  // the edit and buttons are worked as windows
}

CDocPasswordDialog::~CDocPasswordDialog() { Wipe(m_password.data(), m_password.size()); }

BOOL CDocPasswordDialog::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND edit = ::GetDlgItem(m_hWnd, kIdPassword);
    ::SendMessageW(edit, EM_LIMITTEXT, kMaxLength, 0);
    ::SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    ::SetFocus(edit);
    return FALSE;
}

void CDocPasswordDialog::OnOK()
{
    HWND edit = ::GetDlgItem(m_hWnd, kIdPassword);
    std::vector<wchar_t> typed(kMaxLength + 2, L'\0');
    const int length = ::GetWindowTextW(edit, typed.data(), int(typed.size()));
    const bool same = length > 0 && std::wstring_view(typed.data(), std::size_t(length)) == m_password;
    Wipe(typed.data(), typed.size());
    if (length == 0) {
        ShowMessageCode(kMsgNoPassword);
    } else if (!same) {
        ShowMessageCode(kMsgWrongPassword);
        ::SetWindowTextW(edit, L"");
    } else {
        ::SetWindowTextW(edit, L"");  // no copy left in the control
        EndDialog(1);
        return;
    }
    ::SetFocus(edit);
}

void CDocPasswordDialog::OnCancel()
{
    ::SetDlgItemTextW(m_hWnd, kIdPassword, L"");
    CQxDialog::OnCancel();
}

}  // namespace filer
