#include "address/assist/CodeChangeNoticeDialog.h"

bool CCodeChangeNoticeDlg::s_doNotShow = false;

std::wstring CCodeChangeNoticeDlg::NumbersLine(const std::wstring& oldNumber, const std::wstring& newNumber) {
    return L"「" + oldNumber + L"」\u3000→\u3000「" + newNumber + L"」";
}

INT_PTR CCodeChangeNoticeDlg::Show(HWND owner, const std::wstring& oldNumber, const std::wstring& newNumber) {
    if (s_doNotShow || oldNumber == newNumber)
        return 0;
    const std::wstring line = NumbersLine(oldNumber, newNumber);
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), owner, &DialogProc,
                             reinterpret_cast<LPARAM>(line.c_str()));
}

INT_PTR CALLBACK CCodeChangeNoticeDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ::SendDlgItemMessageW(dialog, kIcon, STM_SETICON,
                              reinterpret_cast<WPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32516))), 0);
        ::SetDlgItemTextW(dialog, kNumbers, reinterpret_cast<const wchar_t*>(lParam));
        ::CheckDlgButton(dialog, kDoNotShow, s_doNotShow ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            s_doNotShow = ::IsDlgButtonChecked(dialog, kDoNotShow) == BST_CHECKED;
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
