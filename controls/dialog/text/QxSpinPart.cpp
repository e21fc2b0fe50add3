/*
 * Draws a two-button spinner in a rectangle of a host window, without a window of its own, and
 * turns mouse input into WM_COMMAND codes for that host. The host attaches it, passes messages to
 * HandleMessage and calls Draw when painting. A press sends one step at once and a timer on the
 * host repeats it; release, cancelling or leaving the part sends the end code. In m_state the
 * pressed bits tell which part is down, the track bits which part took the press, and the timer
 * bit whether WM_TIMER still counts.
 */
#include "controls/dialog/text/QxSpinPart.h"

#include <algorithm>

#include "controls/dialog/text/QxSpinPartAccessible.h"

CQxSpinPart::CQxSpinPart() = default;

CQxSpinPart::~CQxSpinPart() {
    Detach();
    // The accessible object was created with this part, so it is cut off while the part still
    // exists.
    DisconnectAccessible();
}

// The object is made on first use and kept; after DisconnectAccessible the next call attaches the
// same one again. No reference is added here, and m_accessible stays the owner.
IAccessible* CQxSpinPart::Accessible(HWND host) {
    if (!host)
        return nullptr;
    if (!m_accessible)
        m_accessible = std::make_unique<CQxSpinPartAccessible>(*this, host);
    if (!m_accessible->IsAttached() && FAILED(m_accessible->Attach(host, OBJID_CLIENT)))
        return nullptr;
    return m_accessible.get();
}

void CQxSpinPart::DisconnectAccessible() {
    if (m_accessible && m_accessible->IsAttached())
        m_accessible->Disconnect();
}

void CQxSpinPart::PressOnce(WORD code) {
    Send(code);
    Send(kPressEnded);
}

// Orientation 0 stacks the parts, 1 sets them side by side. An attached part refuses a second call
// until Detach. A null rect becomes an empty one, which is neither hit nor drawn. m_state is left
// alone, so SetEnabled may come earlier.
BOOL CQxSpinPart::Attach(HWND host, UINT id, int orientation, const RECT* rect, UINT delay) {
    if (m_host || !host || (orientation != 0 && orientation != 1))
        return FALSE;
    if (rect && (rect->right < rect->left || rect->bottom < rect->top))
        return FALSE;
    m_host = host;
    m_id = id;
    m_orientation = orientation;
    m_rect = rect ? *rect : RECT{};
    m_delay = delay;
    return TRUE;
}

// Ends a press without sending the end code and keeps kEnabled. The host handle is cleared last
// because the capture test and KillTimer still need it.
void CQxSpinPart::Detach() {
    if (!m_host)
        return;
    if (::GetCapture() == m_host && (m_state & (kTrackFirst | kTrackSecond)))
        ::ReleaseCapture();
    StopTimer();
    m_state &= ~(kFirstPressed | kSecondPressed | kTrackFirst | kTrackSecond);
    m_host = nullptr;
}

RECT CQxSpinPart::FirstPart() const {
    RECT r = m_rect;
    // With top 0 and bottom 20 the first part ends at 20 - 10 - 1 = 9; the second starts there and
    // gets 11 rows against 9.
    if (m_orientation == 0)
        r.bottom = m_rect.bottom - (m_rect.bottom - m_rect.top) / 2 - 1;
    else
        r.right = m_rect.right - (m_rect.right - m_rect.left) / 2 - 1;
    return r;
}

RECT CQxSpinPart::SecondPart() const {
    RECT first = FirstPart(), r = m_rect;
    if (m_orientation == 0)
        r.top = first.bottom;
    else
        r.left = first.right;
    return r;
}

int CQxSpinPart::HitTest(POINT pt) const {
    if (::IsRectEmpty(&m_rect) || !::PtInRect(&m_rect, pt))
        return 0;
    RECT first = FirstPart();
    return ::PtInRect(&first, pt) ? 1 : 2;
}

// Stacked parts in a rectangle 16 wide and 20 high give f = 11 and e = 6, hence sizes 5 and 3; the
// smaller, 3, is taken so that both directions limit the arrow.
int CQxSpinPart::ArrowSize() const {
    if (::IsRectEmpty(&m_rect))
        return 0;
    int width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    int f = m_orientation == 0 ? width - 5 : (width - 3) / 2 - 2;
    int e = m_orientation == 0 ? (height - 3) / 2 - 2 : height - 5;
    return std::min(e * 2 / 3 - e / 3 + 1, f * 2 / 3 - f / 3 + 1);
}

WORD CQxSpinPart::CodeOf(int part) const {
    // Top and right step up.
    if (part == 1)
        return m_orientation == 0 ? kStepUp : kStepDown;
    return m_orientation == 0 ? kStepDown : kStepUp;
}

// SendMessage returns only after the host has handled the code, so the host can call back into the
// part, for instance SetRepeatDelay, before the sender goes on.
void CQxSpinPart::Send(WORD code) {
    if (m_host)
        ::SendMessageA(m_host, WM_COMMAND, MAKEWPARAM(m_id, code), 0);
}

void CQxSpinPart::StopTimer() {
    // KillTimer does not remove a WM_TIMER already queued; the cleared bit makes HandleMessage
    // ignore it.
    if (m_state & kTimerRunning) {
        ::KillTimer(m_host, m_id);
        m_state &= ~kTimerRunning;
    }
}

void CQxSpinPart::SetRepeatDelay(UINT ms) {
    m_delay = ms;
    if (m_state & kTimerRunning)
        ::SetTimer(m_host, m_id, m_delay, nullptr);
}

void CQxSpinPart::SetEnabled(bool on) {
    if (on)
        m_state |= kEnabled;
    else
        m_state &= ~kEnabled;
}

void CQxSpinPart::Redraw(int part) {
    if (!m_host)
        return;
    RECT r = part == 1 ? FirstPart() : part == 2 ? SecondPart() : m_rect;
    ::InvalidateRect(m_host, &r, FALSE);
}

void CQxSpinPart::Press(int part, POINT pt, bool notifyParent) {
    m_state |= part == 1 ? (kFirstPressed | kTrackFirst) : (kSecondPressed | kTrackSecond);
    Redraw(part);
    ::SetCapture(m_host);
    // The host sets the delay of the first repeat while it handles the step.
    m_state |= kTimerRunning;
    Send(CodeOf(part));
    ::SetTimer(m_host, m_id, m_delay, nullptr);
    if (notifyParent)
        ::SendMessageA(m_host, WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, m_id), MAKELPARAM(pt.x, pt.y));
}

void CQxSpinPart::Cancel() {
    StopTimer();
    // Read before the bits are cleared. A pointer dragged off the part has already caused the end
    // code, so it is not sent again.
    bool pressed = (m_state & (kFirstPressed | kSecondPressed)) != 0;
    if (::GetCapture() == m_host && (m_state & (kTrackFirst | kTrackSecond)))
        ::ReleaseCapture();
    m_state &= ~(kFirstPressed | kSecondPressed | kTrackFirst | kTrackSecond);
    if (pressed) {
        ::InvalidateRect(m_host, &m_rect, FALSE);
        ::UpdateWindow(m_host);
        Send(kPressEnded);
    }
}

BOOL CQxSpinPart::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!m_host)
        return FALSE;
    if (result)
        *result = 0;
    // Captured mouse positions can lie left of or above the client area; the cast to short keeps
    // 0xFFFB as -5.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const int tracked = (m_state & kTrackFirst) ? 1 : (m_state & kTrackSecond) ? 2 : 0;
    switch (msg) {
    // A fast second click may arrive as a double click and must step too, but only the plain one
    // sends WM_PARENTNOTIFY.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int part = HitTest(pt);
        if (!part || !(m_state & kEnabled))
            return FALSE;
        Press(part, pt, msg == WM_LBUTTONDOWN);
        return TRUE;
    }
    case WM_MOUSEMOVE: {
        if (!tracked || ::GetCapture() != m_host || !(wParam & MK_LBUTTON))
            return FALSE;
        const WORD pressedBit = tracked == 1 ? kFirstPressed : kSecondPressed;
        bool inside = HitTest(pt) == tracked;
        // The track bit stays set while the pointer is off the part, so coming back presses again,
        // with an immediate step and a fresh delay.
        if (!inside && (m_state & pressedBit)) {
            m_state &= ~pressedBit;
            Redraw(tracked);
            StopTimer();
            Send(kPressEnded);
        } else if (inside && !(m_state & pressedBit)) {
            m_state |= pressedBit | kTimerRunning;
            Redraw(tracked);
            Send(CodeOf(tracked));
            ::SetTimer(m_host, m_id, m_delay, nullptr);
        }
        return TRUE;
    }
    case WM_LBUTTONUP: {
        if (!tracked)
            return FALSE;
        const WORD pressedBit = tracked == 1 ? kFirstPressed : kSecondPressed;
        bool wasPressed = (m_state & pressedBit) != 0;
        StopTimer();
        m_state &= ~(kFirstPressed | kSecondPressed | kTrackFirst | kTrackSecond);
        if (::GetCapture() == m_host)
            ::ReleaseCapture();
        if (wasPressed) {
            Redraw(tracked);
            Send(kPressEnded);
        }
        return TRUE;
    }
    case WM_TIMER:
        // The timer id is m_id, so other timers of the host pass through, and parts sharing a host
        // need different ids.
        if (wParam != m_id || !(m_state & kTimerRunning))
            return FALSE;
        if (::GetKeyState(VK_LBUTTON) < 0 || ::GetCapture() == m_host) {
            if (m_state & kFirstPressed)
                Send(CodeOf(1));
            else if (m_state & kSecondPressed)
                Send(CodeOf(2));
        } else {
            // Neither button nor capture is held, so the release went unseen and the press ends
            // here.
            Cancel();
        }
        return TRUE;
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_CANCELMODE:
        Cancel();
        return FALSE;
    case WM_SHOWWINDOW:
        if (!wParam)
            Cancel();
        return FALSE;
    case WM_DESTROY:
        Detach();
        return FALSE;
    default:
        return FALSE;
    }
}

void CQxSpinPart::Draw(HDC dc, int parts) {
    if (::IsRectEmpty(&m_rect))
        return;
    auto fill = [dc](const RECT& r, COLORREF colour) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
    };
    auto hline = [dc](int color, int x1, int y1, int x2, int y2) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(color));
        HGDIOBJ old = ::SelectObject(dc, pen);
        ::MoveToEx(dc, x1, y1, nullptr);
        ::LineTo(dc, x2, y2);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    };
    // The mask uses 1 and 2 for the single parts; only 3 fills the whole rectangle and draws the
    // divider.
    if (parts == 3)
        fill(m_rect, m_face);
    const bool disabled = !(m_state & kEnabled) || (m_host && !::IsWindowEnabled(m_host));
    const int size = ArrowSize();
    for (int part = 1; part <= 2; ++part) {
        if (!(parts & part))
            continue;
        RECT r = part == 1 ? FirstPart() : SecondPart();
        fill(r, m_face);
        bool pressed = (m_state & (part == 1 ? kFirstPressed : kSecondPressed)) != 0;
        if (pressed) {
            // A system colour brush belongs to the system, so unlike the created ones it is not
            // deleted.
            HBRUSH frame = ::GetSysColorBrush(COLOR_BTNSHADOW);
            ::FrameRect(dc, &r, frame);
        } else {
            ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        }
        int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
        int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
        // The arrow points away from the other part.
        bool pointsUp = (m_orientation == 0) == (part == 1);
        POINT tri[3];
        if (m_orientation == 0) {
            int tip = pointsUp ? cy - size / 2 : cy + size / 2;
            int base = pointsUp ? tip + size : tip - size;
            tri[0] = {cx - size, base};
            tri[1] = {cx + size, base};
            tri[2] = {cx, tip};
        } else {
            int tip = part == 1 ? cx - size / 2 : cx + size / 2;
            int base = part == 1 ? tip + size : tip - size;
            tri[0] = {base, cy - size};
            tri[1] = {base, cy + size};
            tri[2] = {tip, cy};
        }
        HBRUSH brush = ::CreateSolidBrush(m_arrow);
        HPEN pen = ::CreatePen(PS_SOLID, 1, m_arrow);
        HGDIOBJ oldBrush = ::SelectObject(dc, brush), oldPen = ::SelectObject(dc, pen);
        ::Polygon(dc, tri, 3);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(brush);
        ::DeleteObject(pen);
        // The highlight runs one pixel right of and below the arrow's base, after the polygon so
        // that it stays visible.
        if (disabled)
            hline(COLOR_BTNHIGHLIGHT, tri[0].x + 1, tri[0].y + 1, tri[1].x + 1, tri[1].y + 1);
    }
    if (parts == 3) {
        // The divider comes last because it lies on the second part's first row or column, where
        // that part's fill and frame would cover it.
        RECT first = FirstPart();
        if (m_orientation == 0)
            hline(COLOR_3DDKSHADOW, m_rect.left, first.bottom, m_rect.right, first.bottom);
        else
            hline(COLOR_3DDKSHADOW, first.right, m_rect.top, first.right, m_rect.bottom);
    }
}
