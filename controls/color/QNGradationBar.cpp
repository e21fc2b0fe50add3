/*
 * Lets the user edit a colour course: a gradient bar shows the result, and a strip above it holds
 * a triangular marker for each colour. Marker 0 is the start colour, 1 to n are the stops of
 * m_table and n + 1 is the end colour; m_selected holds one of these numbers. Table changes come
 * back as window messages through m_notifier, and OnTableMessage then adjusts the selection,
 * raises events and invalidates what changed. During a drag the strip is instead painted directly,
 * over a saved image without the selected marker.
 */
#include "controls/color/QNGradationBar.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "controls/color/ColorDrawing.h"
#include "controls/color/GradationBarAccessible.h"
#include "controls/color/SelectFaces.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/controls/DispatchParams.h"

using qn::color::CQxTransitionColorTable;
using qn::color::GradationBarLayout;
using qn::color::GridRect;
using qn::color::SolidLine;
using qn::color::ToRect;
using Change = qn::color::ITransitionColorListener::Change;

FW_IMPLEMENT_DYNAMIC(CQNGradationBar, CQxCustomControl)

namespace {

constexpr BYTE kI2[] = {VT_I2, 0};

// A method's answer in the type the caller asked for.
void StoreResult(void* result, VARTYPE type, long value) {
    if (!result)
        return;
    // A caller asking for VT_I2 supplies a short, so writing a long there would overrun it.
    if (type == VT_I2)
        *static_cast<short*>(result) = static_cast<short>(value);
    else
        *static_cast<long*>(result) = value;
}

}  // namespace

CQNGradationBar::CQNGradationBar() { m_table.SetListener(&m_notifier); }

CQNGradationBar::~CQNGradationBar() {
    // The table is detached first so that it cannot call the notifier while the members are being
    // destroyed.
    m_table.SetListener(nullptr);
    FreeStrip();
}

GradationBarLayout CQNGradationBar::Layout() const {
    RECT client{};
    // Without a window the layout is 0 by 0.
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    return {client.right, client.bottom};
}

void CQNGradationBar::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    m_notifier.SetWindow(m_hWnd);
    // A null input context switches the IME off for this window, which takes no text.
    ImeAssociateContext(m_hWnd, nullptr);
}

// ---- selection and colours ----

void CQNGradationBar::FireSelChange() { m_xDispatch.FireEvent(kEventSelChange, kI2, m_selected); }

void CQNGradationBar::SetSelection(int m) {
    // Neither checks the range nor repaints; callers see to both.
    m_selected = m;
    FireSelChange();
}

void CQNGradationBar::NotifyAccessible(DWORD event, long child) const {
    if (m_hWnd)
        ::NotifyWinEvent(event, m_hWnd, OBJID_CLIENT, child);
}

long CQNGradationBar::SelectMarker(int m) {
    if (m < 0 || m > EndMarker())
        return 0;
    // Choosing the current marker again counts as success but raises no event.
    if (m == m_selected)
        return 1;
    SetSelection(m);
    // Child 0 means the control itself in accessibility events, so marker 0 is child 1.
    NotifyAccessible(EVENT_OBJECT_SELECTION, m + 1);
    InvalidateStrip();
    return 1;
}

COLORREF CQNGradationBar::GetSelectedColor() const {
    if (m_selected == 0)
        return m_table.GetStartColor();
    // For the end marker GetAt finds no stop, and the code falls through to the end colour.
    if (const auto* stop = m_table.GetAt(m_selected))
        return stop->GetColor();
    return m_table.GetEndColor();
}

void CQNGradationBar::SetSelectedColor(COLORREF colour) {
    // No repaint is asked for here; the table's own notice leads to OnTableMessage, which does it.
    if (m_selected == 0)
        m_table.SetStartColor(colour);
    else if (auto* stop = m_table.GetAt(m_selected))
        stop->SetColor(colour);
    else
        m_table.SetEndColor(colour);
}

void CQNGradationBar::SetShowSelection(bool on) {
    if (on == m_showSelection)
        return;
    m_showSelection = on;
    InvalidateStrip();
}

void CQNGradationBar::Repaint() {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQNGradationBar::InvalidateStrip() {
    if (!m_hWnd)
        return;
    // A change of selection alters only the markers, so the gradient need not be redrawn.
    const RECT strip = ToRect(Layout().Strip());
    ::InvalidateRect(m_hWnd, &strip, TRUE);
}

bool CQNGradationBar::AddStopAt(int p) {
    // At the limit the caller gets false and must not start a drag. Otherwise the new stop begins
    // with the selected marker's colour.
    if (m_table.GetCount() >= kMaxStops)
        return false;
    m_table.AddColor(GetSelectedColor(), p);
    return true;
}

// ---- the table's notices ----

void CQNGradationBar::OnTableMessage(Change change, WPARAM wParam, LPARAM lParam) {
    const int n = m_table.GetCount();
    // Stops are children 2 to n + 1, so the new one is announced as the last: with three stops,
    // child 4.
    if (change == Change::kAddColor)
        NotifyAccessible(EVENT_OBJECT_CREATE, n + 1);
    const qn::color::SelectionStep step =
        qn::color::SelectionAfterChange(change, static_cast<std::intptr_t>(wParam), m_selected, n);
    // The selection is corrected before any event fires, so a handler that asks for the selected
    // marker gets one that fits the changed table.
    m_selected = step.selected;
    if (step.notify)
        FireSelChange();
    bool belowStrip = false;
    if (change == Change::kColorInfo) {
        // For a colour notice, wParam 0 means the start colour and 1 the end colour; for other
        // values lParam is the address of the stop, which is searched for. Stop 2 gives child 3.
        // If no stop matches, child stays 0 and accessibility clients are not told.
        long child = 0;
        if (wParam == 0)
            child = 1;
        else if (wParam == 1)
            child = n + 2;
        else
            for (int i = 1; i <= n; ++i)
                if (m_table.GetAt(i) == reinterpret_cast<const void*>(lParam))
                    child = i + 1;
        if (child)
            NotifyAccessible(wParam == 3 ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_VALUECHANGE, child);
        // Values 0 to 2 leave the markers where they are, so the bar alone is invalidated; 3 needs
        // the strip as well.
        belowStrip = wParam <= 2;
    }
    m_xDispatch.FireEvent(kEventChange, kNoParams);
    // While dragging, DrawDragged paints the strip and bar itself. The change event above has
    // still been raised.
    if (m_dragging || !m_hWnd)
        return;
    if (belowStrip) {
        const RECT bar = ToRect(Layout().Bar());
        ::InvalidateRect(m_hWnd, &bar, TRUE);
    } else {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

// ---- drawing ----

bool CQNGradationBar::EnforceMinimumSize() {
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const GradationBarLayout l = Layout();
    if (l.width >= GradationBarLayout::kMinWidth && l.height >= GradationBarLayout::kMinHeight)
        return true;
    // The shortfall of the client area is added to the outer size, which keeps the window frame
    // out of the sum: a client 15 pixels too narrow makes the window 15 wider.
    const int width = window.right - window.left + std::max(0, GradationBarLayout::kMinWidth - l.width);
    const int height = window.bottom - window.top + std::max(0, GradationBarLayout::kMinHeight - l.height);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // False tells OnPaint to draw nothing at the old size.
    return false;
}

void CQNGradationBar::DrawBar(HDC dc) const {
    const RECT gradient = ToRect(Layout().Gradient());
    if (gradient.right <= gradient.left || gradient.bottom <= gradient.top)
        return;
    const qn::color::CxqnGradation linear(qn::color::CxqnGradation::kLinear, 50, 50, 0);
    qn::color::FillGradient(dc, gradient, qn::color::BuildGradientSpec(linear, &m_table));
    // A sunken frame three pixels wide around it.
    RECT r = gradient;
    ::InflateRect(&r, 3, 3);
    constexpr COLORREF kGrey = 0x808080, kWhite = 0xFFFFFF;
    // Rings 0 and 2 are bevelled, and the black frame below fills the ring between them. With the
    // gradient starting at x = 10, they lie at 7 and 9 and the black one at 8.
    for (int ring : {0, 2}) {
        const int l = r.left + ring, t = r.top + ring, rt = r.right - 1 - ring, b = r.bottom - 1 - ring;
        SolidLine(dc, l, t, rt, t, kGrey);
        SolidLine(dc, l, t, l, b, kGrey);
        SolidLine(dc, l, b, rt + 1, b, kWhite);
        SolidLine(dc, rt, t, rt, b, kWhite);
    }
    RECT inner = r;
    ::InflateRect(&inner, -1, -1);
    qn::color::FrameSolid(dc, inner, 0);
}

void CQNGradationBar::DrawMarker(HDC dc, int position, bool selected) const {
    // The dragged marker is highlighted even when showing the selection is turned off.
    selected = selected && (m_showSelection || m_dragging);
    const GradationBarLayout l = Layout();
    const int x = l.XOf(position), b = GradationBarLayout::kStripHeight;
    // Nine pixels wide at the top, with the tip on the strip's last row at the marker's position.
    const POINT triangle[] = {{x - 4, b - 9}, {x + 4, b - 9}, {x, b - 1}};
    const COLORREF fill = ::GetSysColor(selected ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    HBRUSH brush = ::CreateSolidBrush(fill);
    HPEN pen = ::CreatePen(PS_SOLID, 1, fill);
    // The old objects are kept so they can be selected back, since a brush or pen must not be
    // deleted while it is in a device context.
    HGDIOBJ oldBrush = ::SelectObject(dc, brush), oldPen = ::SelectObject(dc, pen);
    ::Polygon(dc, triangle, 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
    const COLORREF lit = selected ? 0 : 0xFFFFFF, shade = selected ? 0xFFFFFF : 0;
    SolidLine(dc, x - 4, b - 9, x + 4, b - 9, lit);
    SolidLine(dc, x - 4, b - 9, x, b - 1, lit);
    SolidLine(dc, x + 4, b - 9, x, b - 1, shade);

    LOGFONTW face{};
    HFONT current = reinterpret_cast<HFONT>(::SendMessageW(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
    // The parent may have no font set, in which case the stock GUI font supplies the face.
    if (!current || !::GetObjectW(current, sizeof(face), &face))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(face), &face);
    face.lfHeight = 11;
    face.lfWidth = 0;
    HFONT font = ::CreateFontIndirectW(&face);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    const COLORREF oldColour = ::SetTextColor(dc, 0);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = ::SetTextAlign(dc, TA_CENTER | TA_TOP);
    const std::wstring digits = std::to_wstring(position);
    ::TextOutW(dc, x, b - 21, digits.c_str(), static_cast<int>(digits.size()));
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColour);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}

void CQNGradationBar::DrawStripWithoutSelection(HDC dc) const {
    const RECT strip = ToRect(Layout().Strip());
    ::FillRect(dc, &strip, ::GetSysColorBrush(COLOR_BTNFACE));
    // The selected marker is left out so that it can be drawn last, on top of its neighbours, or
    // moved over the saved image.
    if (m_selected != 0)
        DrawMarker(dc, 0, false);
    for (int i = 1; i <= m_table.GetCount(); ++i)
        if (i != m_selected)
            DrawMarker(dc, m_table.GetAt(i)->GetPosition(), false);
    if (m_selected != EndMarker())
        DrawMarker(dc, 100, false);
}

void CQNGradationBar::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    // BeginPaint and EndPaint run even if the size was wrong; otherwise the update region would
    // stay and WM_PAINT would keep coming.
    if (EnforceMinimumSize()) {
        ::FillRect(dc, &ps.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
        const GradationBarLayout l = Layout();
        RECT meet{};
        const RECT bar = ToRect(l.Bar()), strip = ToRect(l.Strip());
        if (::IntersectRect(&meet, &bar, &ps.rcPaint))
            DrawBar(dc);
        if (::IntersectRect(&meet, &strip, &ps.rcPaint)) {
            DrawStripWithoutSelection(dc);
            DrawMarker(dc, qn::color::MarkerPosition(m_table, m_selected), true);
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

// ---- dragging ----

bool CQNGradationBar::SaveStrip() {
    // Frees an image left from an earlier drag before its handle is overwritten.
    FreeStrip();
    const RECT strip = ToRect(Layout().Strip());
    HDC window = ::GetDC(m_hWnd);
    HDC memory = ::CreateCompatibleDC(window);
    m_savedStrip = ::CreateCompatibleBitmap(window, strip.right, strip.bottom);
    if (memory && m_savedStrip) {
        HGDIOBJ old = ::SelectObject(memory, m_savedStrip);
        // What is saved depends on m_selected, so the marker to be dragged must already be
        // selected.
        DrawStripWithoutSelection(memory);
        ::SelectObject(memory, old);
    } else {
        FreeStrip();
    }
    if (memory)
        ::DeleteDC(memory);
    ::ReleaseDC(m_hWnd, window);
    return m_savedStrip != nullptr;
}

void CQNGradationBar::FreeStrip() {
    if (m_savedStrip)
        ::DeleteObject(m_savedStrip);
    m_savedStrip = nullptr;
}

void CQNGradationBar::DrawDragged(int p) {
    if (!m_savedStrip)
        return;
    const RECT strip = ToRect(Layout().Strip());
    HDC window = ::GetDC(m_hWnd);
    HDC saved = ::CreateCompatibleDC(window), work = ::CreateCompatibleDC(window);
    // Background and marker are put together off screen and copied in one step, so the strip does
    // not flicker.
    HBITMAP frame = ::CreateCompatibleBitmap(window, strip.right, strip.bottom);
    if (saved && work && frame) {
        HGDIOBJ oldSaved = ::SelectObject(saved, m_savedStrip), oldWork = ::SelectObject(work, frame);
        ::BitBlt(work, 0, 0, strip.right, strip.bottom, saved, 0, 0, SRCCOPY);
        DrawMarker(work, p, true);
        ::BitBlt(window, 0, 0, strip.right, strip.bottom, work, 0, 0, SRCCOPY);
        ::SelectObject(saved, oldSaved);
        ::SelectObject(work, oldWork);
    }
    if (frame)
        ::DeleteObject(frame);
    if (saved)
        ::DeleteDC(saved);
    if (work)
        ::DeleteDC(work);
    // The gradient follows the drag only through this call, as OnTableMessage invalidates nothing
    // meanwhile.
    DrawBar(window);
    ::ReleaseDC(m_hWnd, window);
}

void CQNGradationBar::OnLeftDown(POINT point) {
    const int p = Layout().PositionAt(point.x, point.y);
    if (p < 0)
        return;
    // Set before the table is touched, so that the notices from the changes below do not
    // invalidate the window.
    m_dragging = true;
    if (const int stop = qn::color::StopAtPosition(m_table, p)) {
        // A hit near a stop takes hold of it and moves it to the exact position clicked.
        m_table.GetAt(stop)->SetPosition(p);
        SelectMarker(stop);
    } else if (!AddStopAt(p)) {
        m_dragging = false;
        return;
    }
    if (!SaveStrip()) {
        m_dragging = false;
        return;
    }
    DrawDragged(p);
    ::SetCapture(m_hWnd);
}

void CQNGradationBar::OnDragMove(POINT point) {
    const int p = Layout().PositionAt(point.x, point.y);
    auto* stop = m_table.GetAt(m_selected);
    // Start and end markers have no stop and cannot be dragged. An unchanged position is skipped
    // so that it raises no change event.
    if (p < 0 || !stop || p == stop->GetPosition())
        return;
    // Tells OnLeftUp that this was a real drag and not just a click.
    m_moved = true;
    stop->SetPosition(p);
    DrawDragged(p);
}

void CQNGradationBar::OnLeftUp() {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    FreeStrip();
    const int q = m_selected;
    if (const auto* stop = m_table.GetAt(q)) {
        const int p = stop->GetPosition();
        const COLORREF colour = stop->GetColor();
        // A stop released on either end is merged into it: after a real move its colour replaces
        // the end's, and the stop is removed in any case.
        if (p == 100 || p == 0) {
            if (m_moved)
                p == 100 ? m_table.SetEndColor(colour) : m_table.SetStartColor(colour);
            // The count is read before the removal, so it is already the end marker's later
            // number: with three stops it gives 3, and once two are left the end marker is 2 + 1 =
            // 3.
            SetSelection(p == 100 ? m_table.GetCount() : 0);
            m_table.RemoveColor(q);
        }
    }
    m_moved = false;
    // Cleared only after the table changes above, so one full repaint covers them all.
    m_dragging = false;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQNGradationBar::OnRightUp(POINT point) {
    const int p = Layout().PositionAt(point.x, point.y);
    // StopAtPosition gives 0 when no stop is hit, so the start and end markers cannot be removed.
    if (const int stop = p < 0 ? 0 : qn::color::StopAtPosition(m_table, p))
        m_table.RemoveColor(stop);
}

void CQNGradationBar::CancelDrag() {
    // Unlike OnLeftUp, this does not merge a stop at 0 or 100; it stays where the drag last put
    // it. Without a drag in progress the call has no effect on the strip or flags.
    FreeStrip();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_moved = false;
    m_dragging = false;
}

// ---- dispatch ----

HRESULT CQNGradationBar::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kStartColor: StoreLong(value, static_cast<long>(m_table.GetStartColor())); return S_OK;
    case kEndColor: StoreLong(value, static_cast<long>(m_table.GetEndColor())); return S_OK;
    case kTransitionColors:
        // The caller gets the live table, and edits made through it come back as notices like the
        // user's own.
        if (value)
            *static_cast<CQxTransitionColorTable**>(value) = &m_table;
        return S_OK;
    case kShowSelection: StoreLong(value, m_showSelection ? TRUE : FALSE); return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
}

HRESULT CQNGradationBar::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kStartColor:
    case kEndColor: {
        // A colour outside 0..0xFFFFFF is out of range: ignored like the other pickers' values.
        const auto colour = static_cast<unsigned long>(va_arg(copy, long));
        // The unsigned cast lets one test reject negative values too: -1 becomes 0xFFFFFFFF.
        if (colour <= 0xFFFFFF)
            id == kStartColor ? m_table.SetStartColor(colour) : m_table.SetEndColor(colour);
        break;
    }
    // A variable argument list widens small types, so the flag has to be read as an int.
    case kShowSelection: SetShowSelection(va_arg(copy, int) != 0); break;
    case kTransitionColors: break;  // read only
    default: hr = CQxCustomControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNGradationBar::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                va_list args) {
    // This range test relies on the method ids being consecutive; a new id outside it would go to
    // the base class.
    if (!(flags & DISPATCH_METHOD) || id < kGetSelectedMarker || id > kGetSelectedColor)
        return CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args);
    va_list copy;
    va_copy(copy, args);
    long answer = 0;
    switch (id) {
    case kGetSelectedMarker: answer = m_selected; break;
    case kSetSelectedColor:
        SetSelectedColor(static_cast<COLORREF>(va_arg(copy, long)));
        answer = 1;
        break;
    case kSelectMarker: answer = SelectMarker(static_cast<short>(va_arg(copy, int))); break;
    case kRepaint: Repaint(); break;
    case kGetSelectedColor: answer = static_cast<long>(GetSelectedColor()); break;
    default: break;
    }
    va_end(copy);
    // Repaint has no answer, so the caller's result is left untouched.
    if (id != kRepaint)
        StoreResult(result, returnType, answer);
    return S_OK;
}

void CQNGradationBar::LoadProperties(CFwPropExchange* px) { CQxCustomControl::LoadProperties(px); }

LRESULT CQNGradationBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Table notices are consumed here and do not reach the base class.
    for (Change change : {Change::kColorInfo, Change::kAddColor, Change::kRemoveColor, Change::kRemoveAll,
                          Change::kCopy})
        if (msg == CTransitionColorNotifier::MessageOf(change)) {
            OnTableMessage(change, wParam, lParam);
            return 0;
        }
    // The casts keep the sign, because with the mouse captured a point can lie left of or above
    // the window: 0xFFFB is -5.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // A result of -1 means that creation failed, and the window is then not set up.
        if (result != -1) {
            m_notifier.SetWindow(m_hWnd);
            ImeAssociateContext(m_hWnd, nullptr);
        }
        return result;
    }
    case WM_PAINT: OnPaint(); return 0;
    case WM_LBUTTONDOWN: OnLeftDown(point); return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            OnDragMove(point);
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging)
            OnLeftUp();
        return 0;
    case WM_RBUTTONUP:
        // Ignored during a drag, so the stop being moved cannot be removed halfway.
        if (!m_dragging)
            OnRightUp(point);
        return 0;
    case WM_CANCELMODE: CancelDrag(); return 0;
    // The right button removes stops here, so the message is not passed on for a context menu.
    case WM_CONTEXTMENU: return 0;
    case WM_PALETTECHANGED:
        // Reacting to a palette change made by this window itself could set off an endless round
        // of repaints.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETOBJECT: return AnswerGetObject(m_accessible, *this, m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // Accessibility clients may hold their object longer than the window exists, so it is cut
        // off before the handle goes, and the notifier is stopped from posting to it.
        DisconnectAccessible(m_accessible);
        m_notifier.SetWindow(nullptr);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
