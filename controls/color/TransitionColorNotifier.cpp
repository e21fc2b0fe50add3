/*
 * Forwards each colour course change as a registered window message, sent synchronously, so the
 * receiver has handled it before the change call returns.
 */
#include "controls/color/TransitionColorNotifier.h"

UINT CTransitionColorNotifier::MessageOf(Change change) {
    // Indexed by Change, so the order must match that enum. Registration happens once, on the
    // first call.
    static const UINT messages[] = {
        ::RegisterWindowMessageW(L"WM_TCT_COLORINFOCHANGED"), ::RegisterWindowMessageW(L"WM_TCT_ADDCOLOR"),
        ::RegisterWindowMessageW(L"WM_TCT_REMOVECOLOR"), ::RegisterWindowMessageW(L"WM_TCT_REMOVEALL"),
        ::RegisterWindowMessageW(L"WM_TCT_COPY")};
    return messages[change];
}

void CTransitionColorNotifier::OnTransitionChange(Change change, std::intptr_t wParam, const void* stop) {
    if (HWND window = GetNotifyWindow())
        ::SendMessageW(window, MessageOf(change), static_cast<WPARAM>(wParam), reinterpret_cast<LPARAM>(stop));
}
