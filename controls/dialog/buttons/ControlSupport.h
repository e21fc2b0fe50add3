#pragma once
// Small pieces the library's buttons and labels share: the input method
// kept off their windows, style words mirrored into the window style, the
// hover state of themed faces and the window-alive test after a notification.
#include <windows.h>

#include <string>

class CFwWnd;

// WM_PAINT and WM_PRINTCLIENT both end in paint(dc); false for other messages.
template <class Paint>
bool PaintOrPrint(HWND window, UINT msg, WPARAM wParam, Paint&& paint) {
    if (msg == WM_PRINTCLIENT) {
        paint(reinterpret_cast<HDC>(wParam));
        return true;
    }
    if (msg != WM_PAINT)
        return false;
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    paint(dc);
    ::EndPaint(window, &ps);
    return true;
}

// A control's style word: a value below limit that differs is stored,
// mirrored into the window style when asked and redrawn when asked. The
// previous style, or newStyle itself when nothing changed.
DWORD ApplyStyleWord(HWND window, DWORD& current, DWORD newStyle, DWORD limit, BOOL redraw, BOOL updateWindowStyle);
// The low word of a WM_STYLECHANGED's new window style, or -1 when the
// message is about the extended style.
DWORD ChangedStyleWord(WPARAM which, LPARAM change);
// Whether a WM_STYLECHANGED of the window style changed WS_DISABLED.
bool DisabledChanged(WPARAM which, LPARAM change);
// The creation style's low word (WM_CREATE), with the input method
// detached from the new window.
WORD CreatedStyleWord(HWND window, LPARAM create);

// BM_SETSTYLE of the library's buttons: the default flag becomes the low
// nibble of style, redrawn when asked; true when it went to or from 1.
bool TakeDefaultFlag(HWND window, DWORD& flag, WPARAM style, LPARAM redraw);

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
