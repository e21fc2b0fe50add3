/*
 * Holds one colour as an HSV record and its RGB value together, and tells the container and
 * accessibility tools when it changes. Property writes go through PutHsv, which raises the event
 * at once. TakeHsv just stores and marks a change, and RaiseIfChanged reports it later, so several
 * steps can share one event. Mouse messages are passed to the derived control's handlers, while
 * cursor confinement and the end of a drag are handled here.
 */
#include "controls/color/HsvControl.h"

#include "controls/color/HsvControlAccessible.h"
#include "controls/color/NumberProperty.h"
#include "controls/color/SelectFaces.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/base/SystemHelpers.h"

using qn::color::HsvRecord;

FW_IMPLEMENT_DYNAMIC(CHsvControl, CQxCustomControl)

CHsvControl::CHsvControl(const HsvRecord& start) : m_hsv(start) {}

CHsvControl::~CHsvControl() = default;

void CHsvControl::PutHsv(DISPID which, int value) {
    const int limit = which == kHue ? 359 : 255;
    std::int16_t* slot = which == kHue ? &m_hsv.hue : which == kSaturation ? &m_hsv.saturation : &m_hsv.value;
    // A value out of range is ignored, not clamped: hue 360 or saturation 256 leaves the colour as
    // it is. An unchanged value raises no event.
    if (value < 0 || value > limit || value == *slot)
        return;
    *slot = static_cast<std::int16_t>(value);
    qn::color::ColorRef color = 0;
    qn::color::HsvToRgb(m_hsv, color);
    m_color = color;
    RaiseHsvChange();
    if (m_hWnd)
        Repaint();
}

void CHsvControl::TakeHsv(const HsvRecord& hsv) {
    HsvRecord next = hsv;
    qn::color::ColorRef color = 0;
    qn::color::HsvToRgb(next, color);
    // The flag is just set here, not cleared, so going to another colour and back before
    // RaiseIfChanged still raises an event.
    if (!(next == m_hsv) || color != m_color)
        m_changed = true;
    m_hsv = next;
    m_color = color;
}

void CHsvControl::RaiseIfChanged() {
    if (!m_changed)
        return;
    // Cleared before the event, so a handler that calls back into the control does not raise the
    // same change twice.
    m_changed = false;
    RaiseHsvChange();
}

void CHsvControl::RaiseHsvChange() {
    // One type per argument, ended by 0. The VT_I2 values are passed as int because variadic calls
    // widen shorts.
    static constexpr BYTE kHsvColour[] = {VT_I2, VT_I2, VT_I2, VT_I4, 0};
    m_xDispatch.FireEvent(kEventHsvChange, kHsvColour, static_cast<int>(m_hsv.hue),
                          static_cast<int>(m_hsv.saturation), static_cast<int>(m_hsv.value),
                          static_cast<long>(m_color));
    if (m_hWnd)
        CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CHsvControl::ConfineCursor(const RECT& client) {
    RECT screen = client;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    // ClipCursor leaves out the right and bottom edges. One more pixel lets the cursor reach
    // client.right itself: for a client 100 wide, x can go from 0 to 100.
    ++screen.right;
    ++screen.bottom;
    ::ClipCursor(&screen);
}

void CHsvControl::EndDrag() {
    ::ClipCursor(nullptr);
    m_dragging = false;
}

HRESULT CHsvControl::GetProperty(DISPID id, VARTYPE type, void* value) {
    // Needs the three ids to be consecutive, with kHue lowest and kValue highest.
    if (id < kHue || id > kValue)
        return CQxCustomControl::GetProperty(id, type, value);
    StoreNumberAnswer(value, type, id == kHue ? m_hsv.hue : id == kSaturation ? m_hsv.saturation : m_hsv.value);
    return S_OK;
}

HRESULT CHsvControl::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (id < kHue || id > kValue)
        return CQxCustomControl::PutProperty(id, type, args);
    // S_OK is returned even when PutHsv ignores the value.
    PutHsv(id, static_cast<int>(ReadNumberArgument(type, args)));
    return S_OK;
}

void CHsvControl::LoadProperties(CFwPropExchange* px) {
    // Stock properties whatever version the data was saved with.
    qn::color::LoadingVersion(px, 0x10001);
    CQxCustomControl::LoadProperties(px);
}

void CHsvControl::PreSubclassWindow() {
    ImeAssociateContext(m_hWnd, nullptr);
    CQxCustomControl::PreSubclassWindow();
}

LRESULT CHsvControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The signed casts keep positions left of or above the client area negative: 0xFFFB becomes
    // -5, not 65531.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        if (result != -1)
            ImeAssociateContext(m_hWnd, nullptr);
        m_themed = IsVisualStyleActive() != FALSE;
        return result;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: OnButtonDown(point); return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            OnMove(point);
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging)
            OnButtonUp(point);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus ends the drag, or the cursor would stay confined after the user has
        // moved to another window.
        EndDrag();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_PALETTECHANGED:
        // The window that changed the palette itself must not repaint for it, or the message could
        // go round endlessly.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            Repaint();
        return 0;
    case WM_GETOBJECT: return AnswerGetObject(m_accessible, *this, m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}

namespace {

// Needs at least one point. LineTo leaves out its last pixel, so callers give an end point one
// step beyond the stroke.
void Line(HDC dc, std::initializer_list<POINT> points) {
    auto it = points.begin();
    ::MoveToEx(dc, it->x, it->y, nullptr);
    for (++it; it != points.end(); ++it)
        ::LineTo(dc, it->x, it->y);
}

}  // namespace

// Draws nested one-pixel outlines that look sunken. Rectangle leaves out its right and bottom
// edges: for 0, 0, 100, 50 the first black outline runs from (1, 1) to (98, 48). With innerOutline
// the interior is left as it was, and the white strokes also touch column rect.right and row
// rect.bottom, so the caller must leave room for them.
void DrawHsvFrame(HDC dc, const RECT& rect, bool innerOutline) {
    const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    HPEN black = ::CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HPEN white = ::CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    HPEN grey = ::CreatePen(PS_SOLID, 0, RGB(128, 128, 128));
    HGDIOBJ oldPen = ::SelectObject(dc, black);
    // The bar's frame is filled white behind its bands.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(innerOutline ? NULL_BRUSH : WHITE_BRUSH));
    ::Rectangle(dc, l + 1, t + 1, r - 1, b - 1);
    if (innerOutline) {
        ::SelectObject(dc, white);
        Line(dc, {{l + 1, b}, {r, b}, {r, t + 1}});
        ::Rectangle(dc, l + 3, t + 3, r - 3, b - 3);
        Line(dc, {{l + 3, b - 3}, {r - 3, b - 3}, {r - 3, t + 2}});
    } else {
        ::Rectangle(dc, l + 4, t + 4, r - 4, b - 4);
    }
    ::SelectObject(dc, grey);
    Line(dc, {{l, b - 1}, {l, t}, {r, t}});
    Line(dc, {{l + 2, b - 3}, {l + 2, t + 2}, {r - 2, t + 2}});
    ::SelectObject(dc, white);
    Line(dc, {{l + 1, b - 1}, {r - 1, b - 1}, {r - 1, t}});
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    // The pens can be deleted now that the old pen is back in the device context; the stock brush
    // needs no deletion.
    for (HPEN pen : {black, white, grey})
        ::DeleteObject(pen);
}
