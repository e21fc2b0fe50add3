/*
 * Runs a modal dialog with two radio buttons and keeps the answer as 0 or 1. Run passes the object
 * to DialogProc, which ties it to the window at WM_INITDIALOG and finds it there for later
 * messages. The choice changes only on OK, so after a cancel it still holds the earlier answer.
 */
#include "card/message/background/BackgroundTargetDialog.h"

#include "uilib/dialog/DialogObject.h"

INT_PTR CBackgroundTargetDialog::Run() {
    return RunDialogObject(kTemplate, parent_, &DialogProc, this);
}

INT_PTR CALLBACK CBackgroundTargetDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that come before WM_INITDIALOG, which is why WM_DESTROY tests it.
    auto* self = reinterpret_cast<CBackgroundTargetDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<CBackgroundTargetDialog*>(lParam);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->dialog_ = dialog;
        ::CheckRadioButton(dialog, kPostcard, kSelectedFrame, self->choice_ == 0 ? kPostcard : kSelectedFrame);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            self->choice_ = ::IsDlgButtonChecked(dialog, kPostcard) == BST_CHECKED ? 0 : 1;
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (self)
            self->dialog_ = nullptr;
        return FALSE;
    default: return FALSE;
    }
}
