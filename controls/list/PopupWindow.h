#pragma once
// The windows the drop-down controls open their lists in: top-level, tool
// style and never activated, so that the dialog keeps the activation and
// the focus while a list is open. A popup object T answers Attach(hwnd)
// while its window is made and Message(msg, wParam, lParam) after.
#include <windows.h>

// Registers className once and makes a hidden popup whose procedure proc
// finds param again; null when either fails.
HWND CreatePopupWindow(const wchar_t* className, UINT classStyle, bool arrowCursor, WNDPROC proc, void* param);

// The screen's clip box, in which popups are placed.
RECT ScreenClipBox();

template <class T>
LRESULT CALLBACK PopupWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<T*>(create->lpCreateParams)->Attach(hwnd);
    }
    auto* popup = reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (popup && popup->Window() == hwnd)
        return popup->Message(msg, wParam, lParam);
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}
