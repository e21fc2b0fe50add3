/*
 * Runs the stop window of a print job and holds the stop request outside the object, where the
 * plain callback PrintAbortProc can reach it. A cancel or a spooler error sets the flag, and from
 * then on State, the callback and Show all act on it until ClearPrintAbort starts a new job.
 */
#include "print/PrintAbortDlg.h"

#include "uilib/dialog/MessagePump.h"

namespace {

// One print job runs at a time: the abort procedure has no other way to
// reach its window.
bool g_aborted = false;
HWND g_abortWindow = nullptr;

void CentreOver(HWND window, HWND owner)
{
    RECT area{}, own{};
    // Without a usable owner rectangle the window is centred on the work area of the primary
    // screen.
    if (!owner || !GetWindowRect(owner, &area))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(window, &own);
    const int w = own.right - own.left, h = own.bottom - own.top;
    SetWindowPos(window, nullptr, (area.left + area.right - w) / 2, (area.top + area.bottom - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CPrintAbortDlg::CPrintAbortDlg(HWND owner) : owner_(owner)
{
    ClearPrintAbort();
}

HWND CPrintAbortDlg::Window() const
{
    return g_abortWindow;
}

INT_PTR CALLBACK CPrintAbortDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CPrintAbortDlg*>(lParam);
        CentreOver(dialog, self->owner_);
        return TRUE;
    }
    auto* self = reinterpret_cast<CPrintAbortDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && self) {
        g_aborted = true;
        self->Close();
        return TRUE;
    }
    return FALSE;
}

void CPrintAbortDlg::Show(const std::wstring& text)
{
    // After 中止 the window stays gone while the job winds down.
    if (g_aborted)
        return;
    if (!g_abortWindow) {
        g_abortWindow = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), owner_,
                                           &DialogProc, reinterpret_cast<LPARAM>(this));
        if (!g_abortWindow)
            return;  // the job goes on without a window
        // Remembered only if the owner was enabled, so Close does not enable a window that
        // something else had disabled.
        if (owner_ && IsWindowEnabled(owner_)) {
            EnableWindow(owner_, FALSE);
            ownerDisabled_ = true;
        }
        ShowWindow(g_abortWindow, SW_SHOWNORMAL);
    }
    SetDlgItemTextW(g_abortWindow, kDocumentText, text.c_str());
    // Paints the new text at once, since the printing loop may not handle messages for a while.
    UpdateWindow(g_abortWindow);
}

bool CPrintAbortDlg::Pump()
{
    return PumpPrintMessages();
}

int CPrintAbortDlg::State()
{
    return g_aborted ? kStop : kRunning;
}

void CPrintAbortDlg::Close()
{
    // The owner first, so that it takes the activation back.
    if (ownerDisabled_) {
        EnableWindow(owner_, TRUE);
        ownerDisabled_ = false;
    }
    if (g_abortWindow) {
        HWND window = g_abortWindow;
        // Cleared before the window is destroyed, so messages sent during destruction, or a second
        // Close, find no window.
        g_abortWindow = nullptr;
        DestroyWindow(window);
    }
}

BOOL CALLBACK PrintAbortProc(HDC, int error)
{
    if (error)
        g_aborted = true;
    // GDI cancels the job when this returns FALSE; the flag stays set, so every later call gives
    // the same answer.
    return !g_aborted;
}

bool PumpPrintMessages()
{
    return PumpWaitingMessages(g_abortWindow, &g_aborted);
}

bool PrintAborted()
{
    return g_aborted;
}

void ClearPrintAbort()
{
    g_aborted = false;
}
