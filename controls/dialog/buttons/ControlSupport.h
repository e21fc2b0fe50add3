#pragma once
// Small pieces the library's buttons and labels share: the input method
// kept off their windows, style words mirrored into the window style, the
// hover state of themed faces and the window-alive test after a notification.
#include <windows.h>

#include <string>

class CFwWnd;

// Buttons and labels take no text input: their window gets no input context.
void DetachInputMethod(HWND window);
// The window style loses the bits of oldStyle that newStyle drops and gains
// the new ones (no frame change).
void MirrorStyleWord(HWND window, DWORD oldStyle, DWORD newStyle);
// True while window still exists and is still served by object (a
// notification may have closed the dialog and deleted both).
bool IsStillAlive(HWND window, const CFwWnd* object);
bool IsPointInClient(HWND window, LPARAM point);
std::wstring WindowTextW(HWND window);
// The extent of text on one line in the window's font.
SIZE TextExtent(HWND window, HDC dc, const std::wstring& text);

// The hot look of themed faces: on while the pointer is over an enabled
// control that nobody captures, with a leave notification asked for.
class QxHoverState {
public:
    bool IsOn() const { return m_bHover; }
    // Mouse move: the new state from the point; true when it changed.
    bool Track(HWND window, LPARAM point);
    // Button down and mouse leave; true when it changed.
    bool Set(HWND window, bool on);

private:
    bool m_bHover = false;
};
