#pragma once
// The card the running program shows: its view's title ("おもて面：name",
// with " *" when changed).
#include <windows.h>

#include <string>

namespace shown {

inline BOOL CALLBACK CollectVisibleView(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"PORTACD.PostCardView" && ::IsWindowVisible(window))
        *reinterpret_cast<HWND*>(data) = window;
    return TRUE;
}

// Other tests of the program leave their column widths behind: forgotten,
// the card column starts at its own width.
inline void ForgetColumnWidths() {
    for (const wchar_t* value : {L"ColumnWidth0", L"ColumnWidth1", L"ColumnWidth2"})
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\State", value);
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

}  // namespace shown
