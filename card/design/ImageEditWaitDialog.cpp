/*
 * Runs a modal wait that either the user or the ending program can close. The release button and
 * the program's end both return 1, so finished_ tells them apart: Run clears it and ProgramEnded
 * sets it. dialog_ is set only from WM_INITDIALOG to WM_DESTROY.
 */
#include "card/design/ImageEditWaitDialog.h"

#include "uilib/dialog/DialogObject.h"

INT_PTR CImageEditWaitDialog::Run() {
    finished_ = false;
    return RunDialogObject(kTemplate, parent_, &DialogProc, this);
}

void CImageEditWaitDialog::ProgramEnded() {
    finished_ = true;
    // Once the user has released the wait there is no window, and a late notice closes nothing.
    if (dialog_)
        ::EndDialog(dialog_, 1);
}

void CImageEditWaitDialog::OnInit() {
    if (!releaseAllowed_) {
        HWND release = ::GetDlgItem(dialog_, kRelease);
        ::EnableWindow(release, FALSE);
        ::ShowWindow(release, SW_HIDE);
        ::ShowWindow(::GetDlgItem(dialog_, kExplanation), SW_HIDE);
        ::ShowWindow(::GetDlgItem(dialog_, kExplanationMore), SW_HIDE);
        ::EnableMenuItem(::GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    if (!caption_.empty())
        ::SetWindowTextW(dialog_, caption_.c_str());
    if (!message_.empty())
        ::SetDlgItemTextW(dialog_, kMessage, message_.c_str());
}

INT_PTR CALLBACK CImageEditWaitDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The slot holds zero until WM_INITDIALOG stores the object, hence the null test in
    // WM_DESTROY.
    auto* self = reinterpret_cast<CImageEditWaitDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<CImageEditWaitDialog*>(lParam);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->dialog_ = dialog;
        self->OnInit();
        return TRUE;
    case WM_COMMAND:
        // Escape and the system menu's Close come as IDCANCEL.
        if (LOWORD(wParam) == kRelease || LOWORD(wParam) == IDCANCEL) {
            // Hiding the button does not stop Escape, so the permission is tested here as well.
            if (self->releaseAllowed_)
                ::EndDialog(dialog, LOWORD(wParam) == kRelease ? 1 : IDCANCEL);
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
