#include "filer/DocPasswordDialog.h"

#include <vector>

#include "uilib/dialog/QxMessageBox.h"

namespace filer {
namespace {

void Wipe(wchar_t* text, std::size_t count) { SecureZeroMemory(text, count * sizeof(wchar_t)); }

}  // namespace

CDocPasswordDialog::~CDocPasswordDialog() { Wipe(m_password.data(), m_password.size()); }

INT_PTR CDocPasswordDialog::DoModal()
{
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), m_parent, &DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void CDocPasswordDialog::OnOK(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, kIdPassword);
    std::vector<wchar_t> typed(kMaxLength + 2, L'\0');
    const int length = GetWindowTextW(edit, typed.data(), int(typed.size()));
    const bool same = length > 0 && std::wstring_view(typed.data(), std::size_t(length)) == m_password;
    Wipe(typed.data(), typed.size());
    if (length == 0) {
        ShowMessageCode(kMsgNoPassword);
    } else if (!same) {
        ShowMessageCode(kMsgWrongPassword);
        SetWindowTextW(edit, L"");
    } else {
        SetWindowTextW(edit, L"");  // no copy left in the control
        EndDialog(dialog, 1);
        return;
    }
    SetFocus(edit);
}

INT_PTR CALLBACK CDocPasswordDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CDocPasswordDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SendDlgItemMessageW(dialog, kIdPassword, EM_LIMITTEXT, kMaxLength, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && self) {
            self->OnOK(dialog);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            SetDlgItemTextW(dialog, kIdPassword, L"");
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace filer
