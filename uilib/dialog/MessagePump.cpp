/*
 * Drains the thread's queue without waiting, checking stop before each message so that a handler
 * can end the loop.
 */
#include "uilib/dialog/MessagePump.h"

bool PumpWaitingMessages(HWND dialog, const bool* stop)
{
    MSG msg{};
    while (!(stop && *stop) && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW has removed WM_QUIT, so it is posted again with its exit code.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (dialog && ::IsWindow(dialog) && ::IsDialogMessageW(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}
