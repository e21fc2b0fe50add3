/*
 * Shows one gradation in its colour course and lets the mouse move its centre or turn its
 * direction. Input enters at WindowProc: a press picks the drag mode, each move inverts the old
 * figure away and draws the new one, and the release turns the last point into percentages for the
 * same Put methods the properties use. Those methods refuse a change unless m_mode is kIdle, so
 * the mode is reset before a result is stored. Putting a property changes state without a control
 * event; the callers of FireShort raise those.
 */
#include "controls/color/QNGradationEdit.h"

#include "controls/color/ColorDrawing.h"
#include "controls/color/GradationEditAccessible.h"
#include "controls/color/NumberProperty.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/Gradation.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/accessibility/AccessibilityEvents.h"

using qn::color::GradationEditGeometry;
using qn::color::GridPoint;

FW_IMPLEMENT_DYNAMIC(CQNGradationEdit, CQxCustomControl)

namespace {

using Change = qn::color::ITransitionColorListener::Change;

// The message numbers come from the notifier at run time, so they are compared here and not listed
// as cases in WindowProc. A kind of change missing from this list would not repaint the preview.
bool IsCourseMessage(UINT msg) {
    for (Change change : {Change::kColorInfo, Change::kAddColor, Change::kRemoveColor, Change::kRemoveAll, Change::kCopy})
        if (msg == CTransitionColorNotifier::MessageOf(change))
            return true;
    return false;
}

void Segment(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// Directions only matter for the linear and box shapes.
bool HasDirection(int type) { return type == 1 || type == 3; }

}  // namespace

CQNGradationEdit::CQNGradationEdit() { m_course.SetListener(&m_notifier); }

// m_notifier is declared after m_course and is therefore destroyed first. Detaching it here keeps
// the course from holding a pointer to a dead listener.
CQNGradationEdit::~CQNGradationEdit() { m_course.SetListener(nullptr); }

// Built anew from the client size on each call, so nothing has to be updated when the window is
// resized.
GradationEditGeometry CQNGradationEdit::Geometry() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return GradationEditGeometry(client.right, client.bottom);
}

// x is a percentage of the inner width. It is refused during a drag because DrawFeedback starts
// its ray at m_x and m_y: a moved centre would make the erasing pass miss the line drawn before.
// Without a window the value is simply kept for the first paint.
bool CQNGradationEdit::PutPointX(int x) {
    if (x == m_x || x < 0 || x > 100 || m_mode != kIdle)
        return false;
    m_x = x;
    if (m_hWnd)
        Repaint();
    return true;
}

bool CQNGradationEdit::PutPointY(int y) {
    if (y == m_y || y < 0 || y > 100 || m_mode != kIdle)
        return false;
    m_y = y;
    if (m_hWnd)
        Repaint();
    return true;
}

bool CQNGradationEdit::PutType(int type) {
    if (type < 1 || type > 5 || m_mode != kIdle || type == m_type)
        return false;
    m_type = type;
    if (m_hWnd) {
        Repaint();
        // The type has no control event, so accessibility clients are told here, as child 2. The
        // other values are announced by FireShort.
        CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, 2);
    }
    return true;
}

bool CQNGradationEdit::PutAngle(int angle) {
    // Angles are not wrapped: 359 is accepted, 360 is refused.
    if (angle == m_angle || angle < 0 || angle > 359 || m_mode != kIdle)
        return false;
    m_angle = angle;
    if (m_hWnd)
        Repaint();
    return true;
}

void CQNGradationEdit::FireShort(DISPID event, int value, long child) {
    static constexpr BYTE kShort[] = {VT_I2, 0};
    m_xDispatch.FireEvent(event, kShort, value);
    if (m_hWnd)
        CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, child);
}

// The two halves of a centre text are applied independently. With a usable x and input.bad set, x
// is stored and its event fired before E_INVALIDARG is returned. A value equal to the current one
// counts as success but fires nothing.
HRESULT CQNGradationEdit::PutChildText(long child, const std::u16string& text) {
    if (!::IsWindowEnabled(m_hWnd))
        return S_FALSE;
    if (child == 1) {
        const qn::color::CentreTextInput input = qn::color::ParseCentreText(text);
        if (input.x && PutPointX(*input.x))
            FireShort(kEventPointXChange, m_x, 1);
        if (input.y && PutPointY(*input.y))
            FireShort(kEventPointYChange, m_y, 1);
        return input.bad ? E_INVALIDARG : S_OK;
    }
    if (child == 3) {
        if (!HasDirection(m_type))
            return S_FALSE;
        const std::optional<int> angle = qn::color::ParseAngleText(text);
        if (!angle)
            return E_INVALIDARG;
        if (PutAngle(*angle))
            FireShort(kEventAngleChange, m_angle, 3);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CQNGradationEdit::GetProperty(DISPID id, VARTYPE type, void* value) {
    long v = 0;
    switch (id) {
    case kEndColor: v = static_cast<long>(m_course.GetEndColor()); break;
    case kStartColor: v = static_cast<long>(m_course.GetStartColor()); break;
    case kPointX: v = m_x; break;
    case kPointY: v = m_y; break;
    case kType: v = m_type; break;
    case kAngle: v = m_angle; break;
    // Hands out the control's own course, not a copy, so edits made through the pointer reach the
    // preview by way of the notifier. The control keeps ownership.
    case kTransitionColors: *static_cast<qn::color::CQxTransitionColorTable**>(value) = &m_course; return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
    StoreNumberAnswer(value, type, v);
    return S_OK;
}

HRESULT CQNGradationEdit::PutProperty(DISPID id, VARTYPE type, va_list args) {
    // Relies on the ids 1 to 6 being contiguous. Id 7, the course, is thus left to the base class,
    // and the default case below can only mean kAngle.
    if (id < kEndColor || id > kAngle)
        return CQxCustomControl::PutProperty(id, type, args);
    const long value = ReadNumberArgument(type, args);
    switch (id) {
    case kEndColor:
        if (m_course.SetEndColor(static_cast<qn::color::ColorRef>(value)) && m_hWnd)
            Repaint();
        break;
    case kStartColor:
        if (m_course.SetStartColor(static_cast<qn::color::ColorRef>(value)) && m_hWnd)
            Repaint();
        break;
    case kPointX: PutPointX(value); break;
    case kPointY: PutPointY(value); break;
    case kType: PutType(value); break;
    default: PutAngle(value); break;
    }
    // A refused value is not reported: an angle of 400 leaves m_angle as it was and still answers
    // S_OK.
    return S_OK;
}

void CQNGradationEdit::LoadProperties(CFwPropExchange* px) {
    qn::color::LoadingVersion(px, 0x10000);
    CQxCustomControl::LoadProperties(px);
}

void CQNGradationEdit::PreSubclassWindow() {
    // The notifier passes course changes on as window messages, so it needs the handle before any
    // of them can lead to a repaint.
    m_notifier.SetWindow(m_hWnd);
    ImeAssociateContext(m_hWnd, nullptr);
    CQxCustomControl::PreSubclassWindow();
}

void CQNGradationEdit::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Below 10 pixels either way nothing is drawn; the window is asked to grow instead, for
    // example from 6 by 40 to 10 by 40, and the larger window is painted afterwards.
    if (client.right < 10 || client.bottom < 10) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, std::max<int>(client.right, 10), std::max<int>(client.bottom, 10),
                       SWP_NOMOVE | SWP_NOZORDER);
        return;
    }
    const GradationEditGeometry geometry = Geometry();
    const qn::color::CxqnGradation shape(m_type, m_x, m_y, m_angle);
    // When the renderer fails the area keeps what it had; frame and marker still come.
    qn::color::FillGradient(dc, qn::color::ToRect(geometry.Inner()), qn::color::BuildGradientSpec(shape, &m_course));
    const LONG l = client.left, t = client.top, r = client.right, b = client.bottom;
    // LineTo leaves out its end pixel, so an open run of points stops one pixel short. The black
    // frame comes back to its first point to be closed.
    auto lines = [dc](COLORREF colour, std::initializer_list<POINT> points) {
        HPEN pen = ::CreatePen(PS_SOLID, 0, colour);
        HGDIOBJ old = ::SelectObject(dc, pen);
        auto it = points.begin();
        ::MoveToEx(dc, it->x, it->y, nullptr);
        for (++it; it != points.end(); ++it)
            ::LineTo(dc, it->x, it->y);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    };
    lines(RGB(0, 0, 0), {{l + 1, t + 1}, {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}, {l + 1, t + 1}});
    lines(RGB(192, 192, 192), {{l, b - 3}, {l, t}, {r, t}});
    lines(RGB(192, 192, 192), {{l + 2, b - 3}, {l + 2, t + 2}, {r - 2, t + 2}});
    lines(RGB(255, 255, 255), {{l + 1, b - 1}, {r - 1, b - 1}, {r - 1, t}});
    lines(RGB(255, 255, 255), {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 2}});
    // The fill has just wiped the inverted figure. It must be put back at m_last during a drag, or
    // the next OnMove would draw it there instead of removing it.
    if (m_mode != kIdle)
        DrawFeedback(dc, m_last);
    else
        DrawMarker(dc);
}

void CQNGradationEdit::DrawMarker(HDC dc) {
    const GradationEditGeometry geometry = Geometry();
    const GridPoint m = geometry.Marker(m_x, m_y);
    const int saved = ::SaveDC(dc);
    const RECT inner = qn::color::ToRect(geometry.Inner());
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    ::SetROP2(dc, R2_NOT);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    // Each arm runs inwards and omits its end pixel, covering offsets 8 to 3 on every side. The
    // five pixels from -2 to 2 stay free around the centre.
    Segment(dc, m.x - 8, m.y, m.x - 2, m.y);
    Segment(dc, m.x + 8, m.y, m.x + 2, m.y);
    Segment(dc, m.x, m.y - 8, m.x, m.y - 2);
    Segment(dc, m.x, m.y + 8, m.x, m.y + 2);
    ::RestoreDC(dc, saved);
}

void CQNGradationEdit::DrawFeedback(HDC dc, POINT p) {
    const GradationEditGeometry geometry = Geometry();
    const RECT inner = qn::color::ToRect(geometry.Inner());
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    ::SetROP2(dc, R2_NOT);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    if (m_mode == kCentre) {
        Segment(dc, p.x, inner.top, p.x, inner.bottom);
        Segment(dc, inner.left, p.y, inner.right, p.y);
    } else if (const std::optional<GridPoint> end = geometry.RayEnd(m_x, m_y, {p.x, p.y})) {
        // Adding 50 rounds to the nearest pixel: width 90 at 33 percent gives (2970 + 50) / 100 =
        // 30.
        const GridPoint c{inner.left + (geometry.Width() * m_x + 50) / 100,
                          inner.top + (geometry.Height() * m_y + 50) / 100};
        Segment(dc, c.x, c.y, end->x, end->y);
    }
    ::RestoreDC(dc, saved);
}

void CQNGradationEdit::OnButtonDown(POINT p) {
    const GradationEditGeometry geometry = Geometry();
    if (!geometry.InInner(p.x, p.y))
        return;
    m_mode = kDirection;
    // Shapes without a direction drag the centre from anywhere; the others do so only when the
    // press hits the centre. The mode must be set before DrawFeedback, which chooses its figure by
    // it.
    if (!HasDirection(m_type) || geometry.HitsCentre(m_x, m_y, p.x, p.y)) {
        m_mode = kCentre;
        ::ShowCursor(FALSE);
    }
    HDC dc = ::GetDC(m_hWnd);
    // The marker is already on screen, so drawing it again removes it for the length of the drag.
    DrawMarker(dc);
    DrawFeedback(dc, p);
    ::ReleaseDC(m_hWnd, dc);
    ::SetCapture(m_hWnd);
    m_last = p;
    // ClipCursor expects screen coordinates, hence the mapping of both corners. The pointer then
    // stays within the inner area while dragging.
    RECT screen = qn::color::ToRect(geometry.Inner());
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    ::ClipCursor(&screen);
}

void CQNGradationEdit::OnMove(POINT p) {
    HDC dc = ::GetDC(m_hWnd);
    DrawFeedback(dc, m_last);
    DrawFeedback(dc, p);
    ::ReleaseDC(m_hWnd, dc);
    m_last = p;
}

// Must run while m_mode still holds the drag's mode: ShowCursor keeps a counter, and only a centre
// drag has lowered it.
void CQNGradationEdit::EndDrag() {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::ClipCursor(nullptr);
    if (m_mode == kCentre)
        ::ShowCursor(TRUE);
}

void CQNGradationEdit::OnButtonUp(POINT p) {
    EndDrag();
    HDC dc = ::GetDC(m_hWnd);
    // The figure is erased while m_mode and the centre are still those it was drawn with. Only
    // then does the mode go idle, which lets the Put methods accept the result.
    DrawFeedback(dc, m_last);
    ::ReleaseDC(m_hWnd, dc);
    const GridPoint percent = Geometry().Percent({p.x, p.y});
    const int mode = m_mode;
    m_mode = kIdle;
    if (mode == kDirection) {
        if (PutAngle(qn::color::DragAngle(m_x, m_y, percent)))
            FireShort(kEventAngleChange, m_angle, 3);
    } else {
        if (PutPointX(percent.x))
            FireShort(kEventPointXChange, m_x, 1);
        if (PutPointY(percent.y))
            FireShort(kEventPointYChange, m_y, 1);
    }
    // Needed even when no value changed, because the press took the marker off the screen.
    Repaint();
}

LRESULT CQNGradationEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsCourseMessage(msg) && m_hWnd)
        Repaint();
    // The casts keep the sign, since captured mouse positions can lie left of or above the client
    // area: 0xFFFB becomes -5.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(point);
        break;
    case WM_MOUSEMOVE:
        if (m_mode != kIdle)
            OnMove(point);
        break;
    case WM_LBUTTONUP:
        if (m_mode != kIdle)
            OnButtonUp(point);
        break;
    // Abandons the drag without storing or firing anything; the repaint clears the figure and
    // brings the marker back.
    case WM_CANCELMODE:
        if (m_mode != kIdle) {
            EndDrag();
            m_mode = kIdle;
            Repaint();
        }
        break;
    case WM_PALETTECHANGED:
        // wParam names the window that changed the palette. Skipping our own keeps a repaint from
        // answering its own change.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            Repaint();
        return 0;
    case WM_GETOBJECT: return AnswerGetObject(m_accessible, *this, m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        DisconnectAccessible(m_accessible);
        break;
    default: break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}
