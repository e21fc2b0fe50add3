/*
 * Holds the window chores that buttons and labels share, mostly called from their message
 * handlers. The style helpers decode WM_CREATE and WM_STYLECHANGED into a low style word, which
 * ApplyStyleWord compares with the control's stored copy before touching the window. The hover
 * state redraws only on a real change and pairs each switch to on with a request for a leave
 * message.
 */
#include "controls/dialog/buttons/ControlSupport.h"

#include "framework/FwWnd.h"
#include "uilib/base/QxUser32Entries.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/dialog/QxInputMethod.h"

void DetachInputMethod(HWND window) { GetInputMethodCalls().associateContext(window, nullptr); }

// Bits common to both words are left alone: going from 0x05 to 0x06 removes 0x01, adds 0x02 and
// keeps 0x04.
void MirrorStyleWord(HWND window, DWORD oldStyle, DWORD newStyle) {
    CFwWnd::ModifyStyle(window, oldStyle & ~newStyle, newStyle & ~oldStyle, 0);
}

bool IsStillAlive(HWND window, const CFwWnd* object) {
    return ::IsWindow(window) && CFwWnd::FromHandlePermanent(window) == object;
}

bool IsPointInClient(HWND window, LPARAM point) {
    RECT client = {};
    ::GetClientRect(window, &client);
    // The coordinates are signed: a low word of 0xFFFF means -1, left of the client area, and must
    // not be read as 65535.
    POINT pt = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    return ::PtInRect(&client, pt) != FALSE;
}

bool QxHoverState::Track(HWND window, LPARAM point) {
    bool on = IsVisualStyleActive() && ::IsWindow(window) && ::IsWindowEnabled(window) && !::GetCapture() &&
              IsPointInClient(window, point);
    return on != m_bHover && Set(window, on);
}

bool QxHoverState::Set(HWND window, bool on) {
    if (on == m_bHover)
        return false;
    m_bHover = on;
    ::InvalidateRect(window, nullptr, TRUE);
    if (IsVisualStyleActive()) {
        // A leave request is used up once WM_MOUSELEAVE is sent, so each switch to on asks again,
        // and a switch to off cancels what is pending.
        TRACKMOUSEEVENT track = {sizeof(track), on ? TME_LEAVE : (TME_CANCEL | TME_LEAVE), window, 0};
        CQxUser32Entries::Instance().TrackMouseEvent(&track);
    }
    return true;
}

std::wstring WindowTextW(HWND window) {
    int length = ::GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The reported length may exceed the real one, so the string is cut to the count actually
    // copied, which also drops the terminator.
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

SIZE TextExtent(HWND window, HDC dc, const std::wstring& text) {
    RECT calc = {0, 0, 0, 0};
    auto font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextW(dc, text.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    if (old)
        ::SelectObject(dc, old);
    return {calc.right - calc.left, calc.bottom - calc.top};
}

DWORD ApplyStyleWord(HWND window, DWORD& current, DWORD newStyle, DWORD limit, BOOL redraw, BOOL updateWindowStyle) {
    if (newStyle >= limit || newStyle == current)
        return newStyle;
    DWORD old = current;
    // Stored before the window style changes, because that change sends WM_STYLECHANGED; a handler
    // that comes back here with the same word then finds nothing to do.
    current = newStyle;
    if (updateWindowStyle && window)
        MirrorStyleWord(window, old, newStyle);
    if (redraw && window)
        ::InvalidateRect(window, nullptr, TRUE);
    return old;
}

DWORD ChangedStyleWord(WPARAM which, LPARAM change) {
    // The -1 becomes the largest DWORD, so ApplyStyleWord rejects it as not below its limit.
    if (which != static_cast<WPARAM>(GWL_STYLE))
        return static_cast<DWORD>(-1);
    return LOWORD(reinterpret_cast<const STYLESTRUCT*>(change)->styleNew);
}

WORD CreatedStyleWord(HWND window, LPARAM create) {
    DetachInputMethod(window);
    return LOWORD(reinterpret_cast<const CREATESTRUCTW*>(create)->style);
}

bool DisabledChanged(WPARAM which, LPARAM change) {
    auto* styles = reinterpret_cast<const STYLESTRUCT*>(change);
    return which == static_cast<WPARAM>(GWL_STYLE) && ((styles->styleOld ^ styles->styleNew) & WS_DISABLED);
}

bool TakeDefaultFlag(HWND window, DWORD& flag, WPARAM style, LPARAM redraw) {
    DWORD before = flag;
    flag = static_cast<DWORD>(style & 0xF);
    if (redraw)
        ::InvalidateRect(window, nullptr, TRUE);
    // Only value 1 counts as the default look: 0 to 1 gives true, 0 to 2 gives false.
    return (before == 1) != (flag == 1);
}
