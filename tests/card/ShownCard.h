#pragma once
// The card the running program shows: its view's title ("おもて面：name",
// with " *" when changed).
#include <windows.h>

#include <cmath>
#include <string>

#include "WindowTestKit.h"

namespace shown {

inline BOOL CALLBACK CollectVisibleView(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"PORTACD.PostCardView" && ::IsWindowVisible(window))
        *reinterpret_cast<HWND*>(data) = window;
    return TRUE;
}

// The sheet view on screen, or null.
inline HWND ShownCardView(HWND frame) {
    HWND view = nullptr;
    ::EnumChildWindows(frame, &CollectVisibleView, reinterpret_cast<LPARAM>(&view));
    return view;
}

inline std::wstring ShownCardTitle(HWND frame) {
    HWND view = ShownCardView(frame);
    wchar_t text[256] = {};
    if (view)
        ::GetWindowTextW(view, text, 256);
    return text;
}

// The paper of the card the view shows: the white box inside it, once it
// is painted in the paper's proportions (width over height); in the view's
// own coordinates, empty when it never showed.
inline RECT WaitForShownPaper(HWND frame, HWND view, double widthOverHeight, DWORD timeoutMs = 10000) {
    RECT box{};
    ::GetClientRect(view, &box);
    ::MapWindowPoints(view, frame, reinterpret_cast<POINT*>(&box), 2);
    RECT paper{};
    const bool shown = pctest::WaitUntil(
        [&] {
            paper = pctest::CaptureClient(frame).Find(box, RGB(255, 255, 255));
            const double width = paper.right - paper.left, height = paper.bottom - paper.top;
            return width > 100 && height > 0 && std::abs(width / height - widthOverHeight) < 0.05;
        },
        timeoutMs, 250);
    if (!shown)
        return RECT{};
    ::OffsetRect(&paper, -box.left, -box.top);
    return paper;
}

}  // namespace shown
