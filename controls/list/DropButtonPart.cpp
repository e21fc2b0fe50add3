/*
 * Paints drop buttons and visual-style borders, and turns the mouse messages a window passes on
 * into button state and WM_COMMAND notifications. Themed painting goes through DrawThemePart,
 * whose false result sends DrawDropButton to its classic drawing and is handed back by the border
 * functions. A press starts with ButtonDown, which takes the mouse capture; Move then follows the
 * pointer and ButtonUp or Cancel ends it. The three bits in m_flags carry the state between these
 * calls and choose the face that Draw paints.
 */
#include "controls/list/DropButtonPart.h"

#include <vssym32.h>

#include <algorithm>

#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/SystemHelpers.h"

namespace {

// An opaque text call with no characters fills the rectangle with the background colour, so no
// brush is needed. The DC keeps that background colour afterwards.
void FillColour(HDC dc, const RECT& rect, int colour) {
    ::SetBkColor(dc, ::GetSysColor(colour));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, int colour) {
    // Both end points are painted, and a RECT leaves out its right and bottom edges, hence the +
    // 1. From (3, 2) to (7, 2) the rectangle is 3, 2, 8, 3: five pixels wide and one high.
    RECT rc{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    FillColour(dc, rc, colour);
}

// A downward triangle with its apex at (x, y) and its base a rows higher.
void Arrow(HDC dc, int x, int y, int a, int colour) {
    // With a = 2 and y = 10, rows 10, 9 and 8 are 1, 3 and 5 pixels wide.
    for (int row = 0; row <= a; ++row)
        Line(dc, x - row, y - row, x + row, y - row, colour);
}

bool DrawThemed(HWND window, HDC dc, const RECT& rect, int state) {
    return DrawThemePart(window, dc, L"COMBOBOX", CP_DROPDOWNBUTTON, state, rect, nullptr);
}

}  // namespace

bool DrawThemePart(HWND window, HDC dc, const wchar_t* themeClass, int part, int state, const RECT& rect,
                   const RECT* clip) {
    if (!IsVisualStyleActive())
        return false;
    HTHEME theme = g_themeLibrary.OpenThemeData(window, themeClass);
    if (!theme)
        return false;
    // A partly transparent part would leave whatever was in the DC showing through, so the
    // parent's background has to go down before the part.
    if (g_themeLibrary.IsThemeBackgroundPartiallyTransparent(theme, part, state))
        g_themeLibrary.DrawThemeParentBackground(window, dc, &rect);
    g_themeLibrary.DrawThemeBackground(theme, dc, part, state, &rect, clip);
    g_themeLibrary.CloseThemeData(theme);
    return true;
}

// The part over the window rectangle, inside (window coordinates) left alone.
static bool DrawBorderAround(HWND window, const wchar_t* themeClass, int part, int state, const RECT& inside) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    ::OffsetRect(&outer, -outer.left, -outer.top);
    // The window DC has its origin at the window's top left corner, which is why outer was moved
    // to (0, 0). Excluding inside from the clip region keeps the part off it.
    HDC dc = ::GetWindowDC(window);
    ::ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    bool drawn = DrawThemePart(window, dc, themeClass, part, state, outer, nullptr);
    ::ReleaseDC(window, dc);
    return drawn;
}

bool DrawThemedBorder(HWND window, const wchar_t* themeClass, int part, int state) {
    if (!IsVisualStyleActive())
        return false;
    // The client corners go to screen coordinates and then back by the window's own position,
    // which gives them in window coordinates.
    RECT outer{}, client{};
    ::GetWindowRect(window, &outer);
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -outer.left, -outer.top);
    return DrawBorderAround(window, themeClass, part, state, client);
}

bool DrawThemedEdge(HWND window, const wchar_t* themeClass, int part, int state) {
    if (!IsVisualStyleActive())
        return false;
    RECT inside{};
    ::GetWindowRect(window, &inside);
    ::OffsetRect(&inside, -inside.left, -inside.top);
    ::InflateRect(&inside, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
    return DrawBorderAround(window, themeClass, part, state, inside);
}

RECT DropButtonRect(const RECT& client) {
    int width = ::GetSystemMetrics(SM_CXVSCROLL);
    // With a 17 pixel scroll bar, a 100 by 24 client gives 81, 2, 98, 22. In a narrower client the
    // left edge stops at the client's, so the button shrinks and can end up empty, which
    // DrawDropButton skips.
    return {std::max(client.left, client.right - 2 - width), client.top + 2, client.right - 2, client.bottom - 2};
}

void DrawDropButton(HWND window, HDC dc, const RECT& rect, bool pressed, bool hot, bool disabled) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // Disabled wins over pressed, and pressed over hot.
    int state = disabled ? CBXS_DISABLED : pressed ? CBXS_PRESSED : hot ? CBXS_HOT : CBXS_NORMAL;
    if (DrawThemed(window, dc, rect, state))
        return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // The arrow has a + 1 rows. A 17 by 20 button gives a = (17 - 7) / 3 = 3 and y = top + 10 + 3
    // - 1 = top + 12, so the arrow fills rows top + 9 to top + 12.
    const int a = (w < 12 || h < 12) ? 1 : (w < 16 || h < 16) ? 2 : (std::min(w, h) - 7) / 3;
    int x = rect.left + (w - 1) / 2;
    int y = rect.top + h / 2 + a - a / 2 + ((a % 2 == 0 && h % 2 == 1) ? 1 : 0);
    if (pressed) {
        RECT face = rect;
        ::InflateRect(&face, -1, -1);
        FillColour(dc, face, COLOR_BTNFACE);
        HBRUSH frame = ::GetSysColorBrush(COLOR_BTNSHADOW);
        ::FrameRect(dc, &rect, frame);
        ++x;
        ++y;
    } else {
        RECT face = rect;
        ::InflateRect(&face, -2, -2);
        FillColour(dc, face, COLOR_BTNFACE);
        // Line paints its end points, so r and b are the last column and row inside the rectangle.
        // The light lines stop one pixel short, leaving the top right and bottom left corners to
        // the dark ones.
        const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
        Line(dc, l, t, r - 1, t, COLOR_3DLIGHT);
        Line(dc, l, t, l, b - 1, COLOR_3DLIGHT);
        Line(dc, l, b, r, b, COLOR_3DDKSHADOW);
        Line(dc, r, t, r, b, COLOR_3DDKSHADOW);
        Line(dc, l + 1, t + 1, r - 2, t + 1, COLOR_BTNHIGHLIGHT);
        Line(dc, l + 1, t + 1, l + 1, b - 2, COLOR_BTNHIGHLIGHT);
        Line(dc, l + 1, b - 1, r - 1, b - 1, COLOR_BTNSHADOW);
        Line(dc, r - 1, t + 1, r - 1, b - 1, COLOR_BTNSHADOW);
    }
    if (disabled) {
        // The highlight copy goes first, one pixel right and down, so that the grey arrow covers
        // all but its edge and looks engraved.
        Arrow(dc, x + 1, y + 1, a, COLOR_BTNHIGHLIGHT);
        Arrow(dc, x, y, a, COLOR_GRAYTEXT);
    } else {
        Arrow(dc, x, y, a, COLOR_BTNTEXT);
    }
}

CQxDropButtonPart::~CQxDropButtonPart() {
    // The capture is given up only if this part took it and its window still has it.
    if ((m_flags & kTracking) && ::GetCapture() == m_window)
        ::ReleaseCapture();
}

bool CQxDropButtonPart::ButtonDown(POINT point, bool doubleClick) {
    if (!::PtInRect(&m_rect, point))
        return false;
    // The flags change before the capture and the notification, because SendMessage runs the
    // window's handler before it returns and that handler may read them.
    m_flags = (m_flags | kPressed | kTracking) & ~kHot;
    Redraw();
    ::SetCapture(m_window);
    Notify(kNotifyPressed);
    if (!doubleClick)
        ::SendMessageW(m_window, WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, m_id), MAKELPARAM(point.x, point.y));
    return true;
}

void CQxDropButtonPart::ButtonUp() {
    if ((m_flags & kTracking) && ::GetCapture() == m_window)
        ::ReleaseCapture();
    m_flags &= ~kTracking;
    // If the pointer was dragged off, Move has already cleared kPressed and sent the release, so
    // it is not sent twice. Without a press under way the whole call does nothing.
    if (IsPressed()) {
        m_flags &= ~kPressed;
        Redraw();
        Notify(kNotifyReleased);
    }
}

void CQxDropButtonPart::Move(POINT point, WPARAM keys) {
    const bool over = ::PtInRect(&m_rect, point) != FALSE;
    if ((m_flags & kTracking) && (keys & MK_LBUTTON)) {
        // Notifies only when the pointer crosses the button's edge, not on each move.
        if (over != IsPressed()) {
            SetPressed(over);
            Notify(over ? kNotifyPressed : kNotifyReleased);
        }
        return;
    }
    // The classic face has no hot look, and while a window holds the capture the pointer is busy
    // with something else.
    if (IsVisualStyleActive() && ::IsWindowEnabled(m_window) && !::GetCapture())
        SetHot(over);
}

void CQxDropButtonPart::MouseLeave() { SetHot(false); }

void CQxDropButtonPart::Cancel() {
    if (!(m_flags & kTracking))
        return;
    ButtonUp();
}

void CQxDropButtonPart::Draw(HDC dc) const {
    DrawDropButton(m_window, dc, m_rect, IsPressed(), (m_flags & kHot) != 0, !::IsWindowEnabled(m_window));
}

void CQxDropButtonPart::SetPressed(bool on) {
    m_flags = on ? (m_flags | kPressed) : (m_flags & ~kPressed);
    Redraw();
}

void CQxDropButtonPart::SetHot(bool on) {
    // Moves arrive in a stream; without this test each would repaint and ask for leave tracking
    // again.
    if (on == ((m_flags & kHot) != 0))
        return;
    m_flags = on ? (m_flags | kHot) : (m_flags & ~kHot);
    ::InvalidateRect(m_window, &m_rect, FALSE);
    // Windows sends WM_MOUSELEAVE only after such a request, and once per request, so each change
    // to hot makes a new one.
    TRACKMOUSEEVENT track{sizeof(track), on ? TME_LEAVE : (TME_CANCEL | TME_LEAVE), m_window, 0};
    ::TrackMouseEvent(&track);
}

void CQxDropButtonPart::Notify(UINT code) const {
    ::SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(m_id, code), 0);
}

// UpdateWindow paints at once, so the new face is on the screen before the notification that
// follows is sent.
void CQxDropButtonPart::Redraw() const {
    ::InvalidateRect(m_window, &m_rect, FALSE);
    ::UpdateWindow(m_window);
}
