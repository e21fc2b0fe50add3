/*
 * Makes the hidden top-level windows that drop-down lists open in and measures the screen area for
 * placing them. The object pointer travels as the creation parameter, so the window procedure can
 * pick it up in WM_NCCREATE.
 */
#include "controls/list/PopupWindow.h"

HWND CreatePopupWindow(const wchar_t* className, UINT classStyle, bool arrowCursor, WNDPROC proc, void* param) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = arrowCursor ? ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr;
    wc.lpszClassName = className;
    // A second popup of a class finds it registered already, which counts as success; the first
    // registration's style, cursor and procedure then stay in force.
    if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // Not a child of the desktop window: under Wine such a child is never shown.
    return ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, nullptr,
                             WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER, 0, 0, 100, 100, nullptr,
                             nullptr, instance, param);
}

RECT ScreenClipBox() {
    // The primary screen's size remains the answer when no screen DC can be had.
    RECT box{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (HDC dc = ::GetDC(nullptr)) {
        ::GetClipBox(dc, &box);
        ::ReleaseDC(nullptr, dc);
    }
    return box;
}
