/*
 * Runs a nested message loop that holds the capture and hands mouse messages to a callback until
 * it answers Done or Cancel, or until the loop is cancelled or told to quit. Other windows keep
 * painting meanwhile, because unrelated messages are still dispatched.
 */
#include "framework/FwTrackingLoop.h"

BOOL FwTrackMouse(HWND hwnd, const std::function<FwTrackStep(const MSG& msg, POINT point)>& onMouse) {
    ::SetCapture(hwnd);
    FwTrackStep step = FwTrackStep::Continue;
    MSG msg{};
    while (step == FwTrackStep::Continue && ::GetMessageW(&msg, nullptr, 0, 0)) {
        switch (msg.message) {
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_NCLBUTTONDOWN: {
                // The casts keep the sign: with the capture held, a pointer 10 pixels left of the
                // window arrives as 0xFFF6 and must become -10, not 65526.
                POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
                // Non-client messages carry screen coordinates, the others those of the receiving
                // window.
                if (msg.message == WM_NCLBUTTONDOWN) {
                    ::ScreenToClient(hwnd, &pt);
                } else if (msg.hwnd != hwnd) {
                    ::MapWindowPoints(msg.hwnd, hwnd, &pt, 1);
                }
                step = onMouse(msg, pt);
                continue;
            }
            case WM_RBUTTONDOWN:
            case WM_CANCELMODE:
                step = FwTrackStep::Cancel;
                continue;
            default:
                break;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                step = FwTrackStep::Cancel;
            }
            continue;  // keys do nothing else while tracking
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop must still see it
    }
    // Another window may have taken the capture during a callback or dispatch; leave it alone
    // then.
    if (::GetCapture() == hwnd) {
        ::ReleaseCapture();
    }
    return step == FwTrackStep::Done;
}
