/*
 * Runs two dialogs for a print loop: a modeless progress window and a modal question. Show creates
 * the progress window when there is none, centres it and disables the owner; each call sets the
 * text and puts the window at its kept place, which is how it returns after Confirm has moved it
 * off screen. The stop button only changes state_, so the loop has to call Pump and then read
 * State. Close undoes what Show did.
 */
#include "print/PrintProgressWindow.h"

#include "uilib/dialog/MessagePump.h"

namespace {

HINSTANCE Module() { return GetModuleHandleW(nullptr); }

}  // namespace

INT_PTR CALLBACK CPrintProgressWindow::ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    // Messages such as WM_SETFONT can arrive before WM_INITDIALOG has stored the pointer, so self
    // may be null here.
    auto* self = reinterpret_cast<CPrintProgressWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && self) {
        // The loop sees the stop at its next step and closes the window.
        self->state_ = kStop;
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK CPrintProgressWindow::ConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CPrintProgressWindow*>(lParam);
        SendDlgItemMessageW(dialog, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(32515))), 0);
        SetDlgItemTextW(dialog, kProgressText, self->askedText_->c_str());
        SetDlgItemTextW(dialog, kNameText, self->askedName_->c_str());
        return TRUE;
    }
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case kPrintAllButton:
            EndDialog(dialog, kPrintAll);
            return TRUE;
        case kPrintButton:
            EndDialog(dialog, kPrintThis);
            return TRUE;
        case kSkipButton:
            EndDialog(dialog, kSkip);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, kStop);
            return TRUE;
        default:
            break;
        }
    }
    return FALSE;
}

void CPrintProgressWindow::Show(const std::wstring& text)
{
    if (!window_) {
        window_ = CreateDialogParamW(Module(), MAKEINTRESOURCEW(kProgressTemplate), nullptr, &ProgressProc,
                                     reinterpret_cast<LPARAM>(this));
        if (!window_)
            return;  // the run goes on without a window
        // Centred over the main window, or the screen.
        RECT area{}, own{};
        if (!owner_ || !GetWindowRect(owner_, &area))
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        GetWindowRect(window_, &own);
        const int w = own.right - own.left, h = own.bottom - own.top;
        // An area from 0 to 1000 and a window 300 wide give left = (0 + 1000 - 300) / 2 = 350.
        placed_ = {(area.left + area.right - w) / 2, (area.top + area.bottom - h) / 2, 0, 0};
        placed_.right = placed_.left + w;
        placed_.bottom = placed_.top + h;
        // Only an owner found enabled is disabled and remembered, so Close does not enable a
        // window that was already disabled.
        if (owner_ && IsWindowEnabled(owner_)) {
            EnableWindow(owner_, FALSE);
            ownerDisabled_ = true;
        }
    }
    SetDlgItemTextW(window_, kProgressText, text.c_str());
    SetWindowPos(window_, nullptr, placed_.left, placed_.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(window_);
}

bool CPrintProgressWindow::Pump()
{
    return PumpWaitingMessages(window_);
}

int CPrintProgressWindow::Confirm(const std::wstring& progressText, const std::wstring& name)
{
    // The progress window steps aside while the question stands.
    if (window_) {
        // The user may have dragged the window, so its place is read again for the next Show. Show
        // has to come between two questions, or the second would keep the off-screen place.
        GetWindowRect(window_, &placed_);
        SetWindowPos(window_, nullptr, -500, -500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    askedText_ = &progressText;
    askedName_ = &name;
    const INT_PTR answer = DialogBoxParamW(Module(), MAKEINTRESOURCEW(kConfirmTemplate),
                                           window_ ? window_ : owner_, &ConfirmProc, reinterpret_cast<LPARAM>(this));
    askedText_ = askedName_ = nullptr;
    // DialogBoxParamW gives 0 or -1 when the question cannot be shown; that counts as a stop, not
    // as leave to print.
    return answer > 0 ? static_cast<int>(answer) : kStop;
}

void CPrintProgressWindow::Close()
{
    if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownerDisabled_) {
        EnableWindow(owner_, TRUE);
        ownerDisabled_ = false;
    }
    // A pressed stop is forgotten here, so State must be read before Close.
    state_ = kRunning;
}
