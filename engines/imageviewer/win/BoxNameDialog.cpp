#include "imageviewer/win/BoxNameDialog.h"

#include <vector>

#include "misc/win/MemoryDialogTemplate.h"

namespace qn::iview {

std::optional<std::wstring> CBoxNameDialog::Run(HWND owner)
{
    using Template = misc::CMemoryDialogTemplate;
    Template t(caption_.c_str(), 220, 62);
    t.Item(Template::kStaticClass, L"分類箱の名前(&N):", -1, SS_LEFT, 7, 9, 206, 9);
    t.Item(Template::kEditClass, L"", kNameEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 20, 206, 13);
    t.Item(Template::kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 107, 41, 50, 14);
    t.Item(Template::kButtonClass, L"キャンセル", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 163, 41, 50, 14);
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), owner, &Proc,
                                                   reinterpret_cast<LPARAM>(this));
    if (answer != IDOK)
        return std::nullopt;
    return entered_;
}

bool CBoxNameDialog::TryAccept(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, kNameEdit);
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    const std::wstring entered = text.data();
    const std::wstring refused = check_ ? check_(entered) : std::wstring();
    if (!refused.empty()) {
        MessageBoxW(dialog, refused.c_str(), caption_.c_str(), MB_OK | MB_ICONEXCLAMATION);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return false;
    }
    entered_ = entered;
    return true;
}

INT_PTR CALLBACK CBoxNameDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CBoxNameDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        self = reinterpret_cast<CBoxNameDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        HWND edit = GetDlgItem(dialog, kNameEdit);
        SetWindowTextW(edit, self->start_.c_str());
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (self && self->TryAccept(dialog))
                EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace qn::iview
