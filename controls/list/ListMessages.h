#pragma once
// The window messages every list control answers the same way through its
// engine: painting, scrolling, timers, the scroll bars' repaint and the
// accessible object's life.
#include <windows.h>

#include <memory>

#include "controls/list/ListScrollBars.h"

// True when msg was one of them; result holds the answer then.
template <class Engine>
bool HandleListMessage(HWND hwnd, Engine& engine, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case CQxListScrollBars::kMsgRepaint:
        engine.RepaintBars();
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        engine.Paint(dc, ps.rcPaint);
        ::EndPaint(hwnd, &ps);
        return true;
    }
    case WM_VSCROLL:
        engine.VScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return true;
    case WM_MOUSEWHEEL:
        engine.Wheel(static_cast<short>(HIWORD(wParam)));
        result = 1;
        return true;
    case WM_TIMER:
        engine.Timer(wParam);
        return true;
    default:
        (void)lParam;
        return false;
    }
}

// Enter pressed in window, seen before the dialog takes it for its default
// button (the lists choose their current item with it).
inline bool IsEnterFor(const MSG* msg, HWND window) {
    return msg && msg->hwnd == window && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
}

// A numeric property's answer.
inline void StoreLong(void* value, long v) {
    if (value)
        *static_cast<long*>(value) = v;
}

// WM_GETOBJECT: the accessible object of window, made from source on first use.
template <class Accessible, class Source>
LRESULT AnswerGetObject(std::unique_ptr<Accessible>& object, Source& source, HWND window, WPARAM wParam,
                        LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    if (!object)
        object = std::make_unique<Accessible>(source);
    return object->OnGetObject(window, wParam, lParam);
}

template <class Accessible, class Control>
LRESULT AnswerGetObject(std::unique_ptr<Accessible>& object, Control& control, WPARAM wParam, LPARAM lParam) {
    return AnswerGetObject(object, control, control.m_hWnd, wParam, lParam);
}

// WM_NCDESTROY: an object that was handed out is cut off from its clients.
template <class Accessible>
void DisconnectAccessible(const std::unique_ptr<Accessible>& object) {
    if (object && object->IsAttached())
        object->Disconnect();
}
