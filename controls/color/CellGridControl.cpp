/*
 * Shows items as a grid of cells that scrolls in one direction and keeps one current cell.
 * Positions come from m_layout, which Synced brings up to date with the item count and client size
 * before use. Keys, clicks and drags move the current cell through SelectIndex, which repaints,
 * scrolls the cell into view and raises the accessibility events. Scrolling ends in
 * ShowScrolledFrom, which shifts the picture and then sets the scroll bar. Item count, cell
 * drawing and the reactions to a selection or choice come from ItemCount, DrawCell, OnSelected and
 * OnChoose.
 */
#include "controls/color/CellGridControl.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "controls/list/DropButtonPart.h"
#include "controls/list/ListMessages.h"
#include "framework/FwPropExchange.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/base/SystemHelpers.h"

using qn::color::CellGridLayout;
using qn::color::ToRect;

FW_IMPLEMENT_DYNAMIC(CCellGridControl, CQxCustomControl)

CCellGridControl::CCellGridControl(int lines, int columns) : m_themed(IsVisualStyleActive() != FALSE) {
    m_layout.lines = lines;
    m_layout.columns = columns;
}

CCellGridControl::~CCellGridControl() = default;

// On false rc keeps its old value. The index only has to be in range; whether the cell is scrolled
// into view is not asked.
bool CCellGridControl::CellRect(int index, RECT& rc) const {
    if (index < 0 || index >= ItemCount() || Synced().GridEmpty())
        return false;
    const qn::color::GridRect r = m_layout.CellRect(index);
    rc = RECT{r.left, r.top, r.right, r.bottom};
    return true;
}

// Writes to m_layout although const, so that no caller works with an old count or size. Without a
// window the client is 0 by 0. The result is the one m_layout, so a later call also changes what
// an earlier reference shows.
CellGridLayout& CCellGridControl::Synced() const {
    m_layout.count = ItemCount();
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    m_layout.clientWidth = client.right;
    m_layout.clientHeight = client.bottom;
    return m_layout;
}

const CellGridLayout& CCellGridControl::Layout() const { return Synced(); }

void CCellGridControl::RepaintCell(int index) {
    if (!m_hWnd || !Synced().IsShown(index))
        return;
    const RECT rect = ToRect(m_layout.CellRect(index));
    ::InvalidateRect(m_hWnd, &rect, FALSE);
}

// Fewer items or another shape can leave the first cell too far on, so it is clamped before the
// bar is set from it.
void CCellGridControl::Reclamp() {
    Synced().ClampFirst();
    UpdateScrollBar();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CCellGridControl::UpdateScrollBar() {
    if (!m_hWnd)
        return;
    CellGridLayout& l = Synced();
    // Filling row by row scrolls vertically, column by column horizontally; the other bar is
    // hidden.
    const int bar = l.rowMajor ? SB_VERT : SB_HORZ;
    ::ShowScrollBar(m_hWnd, l.rowMajor ? SB_HORZ : SB_VERT, FALSE);
    // The bar counts steps, not cells. With 10 steps and a page of 4 the range is 0 to 9 and
    // Windows lets the thumb go up to 6. SIF_DISABLENOSCROLL keeps the bar in place, disabled,
    // when everything fits.
    SCROLLINFO info{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(l.Steps() - 1, 0),
                    static_cast<UINT>(l.Page()), l.FirstStep(), 0};
    if (!m_scrollBar) {
        ::ShowScrollBar(m_hWnd, bar, FALSE);
        return;
    }
    ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    ::EnableScrollBar(m_hWnd, bar, l.Steps() > l.Page() && ::IsWindowEnabled(m_hWnd) ? ESB_ENABLE_BOTH
                                                                                        : ESB_DISABLE_BOTH);
}

void CCellGridControl::ItemsChanged() {
    // The view goes back to the start; m_current stays as it is.
    m_layout.first = 0;
    if (m_hWnd && ::GetParent(m_hWnd))
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    Reclamp();
}

void CCellGridControl::SelectIndex(long k) {
    const int count = ItemCount();
    // k counts from 1 and 0 clears the selection: 5 makes cell 4 current. Choosing the current
    // cell again is ignored, so it raises no second event.
    if (k < 0 || k > count || k == m_current + 1)
        return;
    const int old = m_current;
    m_current = static_cast<int>(k - 1);
    CellGridLayout& l = Synced();
    // Before the window exists only the scroll position follows; OnSelected and the events are
    // skipped.
    if (!m_hWnd) {
        l.ScrollInto(m_current);
        return;
    }
    // Both cells are painted before any scrolling, because ShowScrolledFrom moves the pixels
    // already on the screen.
    RepaintCell(old);
    RepaintCell(m_current);
    ::UpdateWindow(m_hWnd);
    // ScrollInto changes l.first, and ShowScrolledFrom needs the old value to work out the
    // distance.
    const int before = l.first;
    if (m_current >= 0 && !l.IsShown(m_current) && l.ScrollInto(m_current))
        ShowScrolledFrom(before);
    // Called once the new cell is current and in view; it gets the index of the cell left behind,
    // -1 if there was none.
    OnSelected(old);
    if (m_current >= 0) {
        ::NotifyWinEvent(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, m_current + 1);
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, m_current + 1);
    }
}

long CCellGridControl::HitTestIndex(POINT client) const {
    // One up from the cell index, so 0 means no cell was hit, or no window.
    return m_hWnd ? Synced().HitTest(client.x, client.y) + 1 : 0;
}

void CCellGridControl::SetLines(long lines) {
    if (lines <= 0 || lines == m_layout.lines)
        return;
    m_layout.lines = static_cast<int>(lines);
    Reclamp();
}

void CCellGridControl::SetColumns(long columns) {
    if (columns <= 0 || columns == m_layout.columns)
        return;
    m_layout.columns = static_cast<int>(columns);
    Reclamp();
}

void CCellGridControl::SetScrollBarVisible(bool visible) {
    if (visible == m_scrollBar)
        return;
    m_scrollBar = visible;
    UpdateScrollBar();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CCellGridControl::SetScrollDirection(long direction) {
    // Only 1 scrolls sideways; any other value scrolls up and down.
    const bool rowMajor = direction != 1;
    if (rowMajor == m_layout.rowMajor)
        return;
    m_layout.rowMajor = rowMajor;
    // The first cell was chosen for the old fill order, so the view starts over.
    m_layout.first = 0;
    Reclamp();
}

bool CCellGridControl::LoadGridProperties(CFwPropExchange* px, unsigned long expected, long* view) {
    if (!qn::color::LoadingVersion(px, expected))
        return false;
    CQxCustomControl::LoadProperties(px);
    long lines = Lines(), columns = Columns(), direction = ScrollDirection();
    BOOL bar = ScrollBarVisible();
    px->ExchangeProp("CellLines", VT_I4, &lines);
    px->ExchangeProp("CellColumns", VT_I4, &columns);
    if (view)
        px->ExchangeProp("View", VT_I4, view);
    px->ExchangeProp("VisibleScrollBar", VT_BOOL, &bar);
    px->ExchangeProp("ScrollDirection", VT_I4, &direction);
    // The setters ignore values below 1, so without the max a loaded 0 would leave the old number
    // in place.
    SetColumns(std::max(columns, 1L));
    SetLines(std::max(lines, 1L));
    SetScrollBarVisible(bar != FALSE);
    SetScrollDirection(direction);
    return true;
}

// Takes two methods itself, -550 to refresh and 10 to hit-test a point; other ids and property
// access go to the base class.
HRESULT CCellGridControl::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                 va_list args) {
    if (!(flags & DISPATCH_METHOD) || (id != -550 && id != 10))
        return CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args);
    if (id == -550) {
        RefreshGrid();
        return S_OK;
    }
    // Reads from a copy, leaving the caller's list where it was. Each va_arg takes the next
    // argument, so x, y and the screen flag must be read in this order.
    va_list copy;
    va_copy(copy, args);
    POINT point{static_cast<LONG>(va_arg(copy, long)), 0};
    point.y = static_cast<LONG>(va_arg(copy, long));
    const bool screen = va_arg(copy, int) != 0;
    va_end(copy);
    if (screen && m_hWnd)
        ::ScreenToClient(m_hWnd, &point);
    if (result)
        *static_cast<long*>(result) = HitValue(HitTestIndex(point));
    return S_OK;
}

// Used for the double click; Return calls OnChoose alone, without the WM_COMMAND to the parent.
void CCellGridControl::ChooseAndNotify(int index) {
    OnChoose(index);
    if (m_hWnd && ::GetParent(m_hWnd))
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND,
                       MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(m_hWnd)), 2), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CCellGridControl::PreTranslateMessage(MSG* msg) {
    // Return is caught before the dialog's own key handling, which would otherwise press the
    // default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == m_hWnd) {
        OnKey(VK_RETURN);
        return TRUE;
    }
    return CQxCustomControl::PreTranslateMessage(msg);
}

void CCellGridControl::OnKey(UINT vk) {
    CellGridLayout& l = Synced();
    using M = CellGridLayout::Move;
    // Return chooses the current cell; without one it only selects the first shown cell.
    if (vk == VK_RETURN) {
        if (m_current >= 0)
            OnChoose(m_current);
        else if (l.count > 0)
            SelectIndex(l.first + 1);  // the first shown cell
        return;
    }
    M move;
    switch (vk) {
    case VK_UP: move = M::kUp; break;
    case VK_DOWN: move = M::kDown; break;
    case VK_LEFT: move = M::kLeft; break;
    case VK_RIGHT: move = M::kRight; break;
    case VK_PRIOR: move = M::kPageUp; break;
    case VK_NEXT: move = M::kPageDown; break;
    case VK_HOME: move = M::kHome; break;
    case VK_END: move = M::kEnd; break;
    default: return;
    }
    // Without a current item any key starts at the first shown cell.
    const int to = m_current < 0 ? (l.count > 0 ? l.first : -1) : l.Neighbour(m_current, move);
    if (to >= 0)
        SelectIndex(to + 1);
}

void CCellGridControl::ScrollSteps(int delta) {
    CellGridLayout& l = Synced();
    const int before = l.first;
    l.ScrollToStep(l.FirstStep() + delta);
    // At either end nothing moves, and then nothing is repainted.
    if (l.first != before)
        ShowScrolledFrom(before);
}

// A move of less than a page less one keeps the cells still in view: they are
// shifted on the screen and only the strip that came into view is painted.
void CCellGridControl::ShowScrolledFrom(int oldFirst) {
    CellGridLayout& l = Synced();
    if (!l.GridEmpty() && ::IsWindowVisible(m_hWnd)) {
        // Starts 2 pixels in, so the two one-pixel frames that Paint draws are not shifted along
        // with the cells.
        const RECT area{2, 2, 2 + l.columns * l.CellWidth(), 2 + l.lines * l.CellHeight()};
        // Old step less new step: going from cell 0 to cell 6 at 3 cells per step gives 0 - 2 =
        // -2, and the picture moves up two rows.
        const int d = oldFirst / l.PerStep() - l.FirstStep();
        if (d != 0 && std::abs(d) < l.Page() - 1)
            ::ScrollWindowEx(m_hWnd, l.rowMajor ? 0 : d * l.CellWidth(), l.rowMajor ? d * l.CellHeight() : 0, &area,
                             &area, nullptr, nullptr, SW_INVALIDATE);
        else
            ::InvalidateRect(m_hWnd, &area, FALSE);
        ::UpdateWindow(m_hWnd);
    }
    UpdateScrollBar();
}

void CCellGridControl::OnScroll(int code, int bar) {
    CellGridLayout& l = Synced();
    // Only the bar of the scroll direction counts.
    if ((bar == SB_VERT) != l.rowMajor)
        return;
    // The track position is read from the bar because the message itself carries only 16 bits of
    // it.
    SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, bar, &info);
    switch (code) {
    case SB_LINEUP: ScrollSteps(-1); break;
    case SB_LINEDOWN: ScrollSteps(1); break;
    // A page leaves one step in view, so a page of 4 moves 3; a page of 1 still moves 1.
    case SB_PAGEUP: ScrollSteps(-std::max(l.Page() - 1, 1)); break;
    case SB_PAGEDOWN: ScrollSteps(std::max(l.Page() - 1, 1)); break;
    case SB_TOP: ScrollSteps(-l.Steps()); break;
    case SB_BOTTOM: ScrollSteps(l.Steps()); break;
    case SB_THUMBTRACK:
    // The thumb gives an absolute step, ScrollSteps wants a distance: thumb at 7 with 4 first
    // gives 3.
    case SB_THUMBPOSITION: ScrollSteps(info.nTrackPos - l.FirstStep()); break;
    default: break;
    }
}

// The cell to move to when the point is outside along the scroll direction; negative when it is
// not, or when there is no further cell. Being outside on the other axis does not count.
int CCellGridControl::BeyondEdge(POINT point) const {
    CellGridLayout& l = Synced();
    using M = CellGridLayout::Move;
    if (l.rowMajor) {
        if (point.y < 0)
            return l.Neighbour(m_current, M::kUp);
        return point.y >= l.clientHeight ? l.Neighbour(m_current, M::kDown) : -1;
    }
    if (point.x < 0)
        return l.Neighbour(m_current, M::kLeft);
    return point.x >= l.clientWidth ? l.Neighbour(m_current, M::kRight) : -1;
}

void CCellGridControl::StopAutoScroll() {
    if (m_autoScroll && m_hWnd)
        ::KillTimer(m_hWnd, kAutoScrollTimer);
    m_autoScroll = false;
}

// A drag past the edge moves on along the current cell's line or column and
// keeps moving on a timer while the pointer stays out there.
void CCellGridControl::OnDrag(POINT point) {
    CellGridLayout& l = Synced();
    const RECT client{0, 0, l.clientWidth, l.clientHeight};
    // A pointer that left the grid is brought back in line with the current cell. In a vertically
    // scrolling grid one far to the right but at row height then hits the current column, so the
    // drag still follows the rows.
    if (!::PtInRect(&client, point) && m_current >= 0) {
        const qn::color::GridRect cell = l.CellRect(m_current);
        if (l.rowMajor)
            point.x = cell.left;
        else
            point.y = cell.top;
    }
    if (::PtInRect(&client, point)) {
        StopAutoScroll();
        const long hit = HitTestIndex(point);
        // Over a gap between cells the current cell stays.
        if (hit > 0)
            SelectIndex(hit);
        return;
    }
    const int target = BeyondEdge(point);
    // At the last cell in that direction the timer has nothing left to do.
    if (target < 0) {
        StopAutoScroll();
        return;
    }
    SelectIndex(target + 1);
    // Setting a running timer again would restart its 100 ms, so steady mouse movement could hold
    // it off.
    if (!m_autoScroll) {
        m_autoScroll = true;
        ::SetTimer(m_hWnd, kAutoScrollTimer, 100, nullptr);
    }
}

void CCellGridControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CellGridLayout& l = Synced();
    RECT client{0, 0, l.clientWidth, l.clientHeight};
    const bool focused = ::GetFocus() == m_hWnd;
    if (l.GridEmpty()) {
        qn::color::FillSolid(dc, client, Background());
    } else {
        for (int i = l.first; i < l.LastDrawn(); ++i) {
            if (!l.IsShown(i))
                continue;
            const RECT cell = ToRect(l.CellRect(i));
            RECT visible{};
            // Cells outside the update area are skipped. Each drawn cell is then cut out of the
            // clip region, so the background fill below covers only the gaps, without flicker.
            if (::IntersectRect(&visible, &cell, &ps.rcPaint)) {
                DrawCell(dc, cell, i, i == m_current);
                ::ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
            }
        }
        qn::color::FillSolid(dc, client, Background());
    }
    // A disabled colour grid greys its background around the cells.
    const bool white = Background() == 0xFFFFFF;
    if (white && !::IsWindowEnabled(m_hWnd)) {
        // The cells are still cut out of the clip here, so the halftone falls around them. The
        // frames below are left out in this state.
        qn::color::FillHalftone(dc, client, ::GetSysColor(COLOR_BTNSHADOW));
        ::SelectClipRgn(dc, nullptr);
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    ::SelectClipRgn(dc, nullptr);
    // The colour grid frames in black and white, the pattern grids in the face colours.
    const COLORREF plain = white ? 0xFFFFFF : ::GetSysColor(COLOR_BTNFACE);
    // The outer frame shows the focus; without it both frames have the plain colour.
    qn::color::FrameSolid(dc, client, focused ? (white ? 0 : ::GetSysColor(COLOR_3DDKSHADOW)) : plain);
    RECT inner = client;
    ::InflateRect(&inner, -1, -1);
    qn::color::FrameSolid(dc, inner, plain);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CCellGridControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The casts keep the sign: while the mouse is captured, a pointer 5 pixels left of the window
    // must read as -5, not 65531.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // -1 means creation failed. Otherwise the input method is detached, as keys here only move
        // and choose.
        if (result != -1) {
            ImeAssociateContext(m_hWnd, nullptr);
            Reclamp();
        }
        return result;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // Paint covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE:
        // A new size changes how many steps fit, so the first cell is clamped before the bar is
        // set.
        Synced().ClampFirst();
        UpdateScrollBar();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        // Losing the focus ends a drag, since the button's release may then go elsewhere.
        if (msg == WM_KILLFOCUS) {
            StopAutoScroll();
            if (m_dragging) {
                m_dragging = false;
                ::ReleaseCapture();
            }
        }
        return 0;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
        ::SetFocus(m_hWnd);
        // The capture keeps mouse moves coming from outside the window, which OnDrag needs to
        // scroll past the edge.
        m_dragging = true;
        ::SetCapture(m_hWnd);
        const long hit = HitTestIndex(point);
        if (hit > 0)
            SelectIndex(hit);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging)
            OnDrag(point);
        return 0;
    case WM_TIMER:
        // A pointer at rest sends no mouse moves, so the timer looks up its position itself. With
        // no target it keeps running until OnDrag, a button release or the loss of focus stops it.
        if (wParam == kAutoScrollTimer && m_autoScroll) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(m_hWnd, &cursor);
            const int target = BeyondEdge(cursor);
            if (target >= 0)
                SelectIndex(target + 1);
            return 0;
        }
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        StopAutoScroll();
        if (m_dragging) {
            m_dragging = false;
            ::ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        const long hit = HitTestIndex(point);
        if (hit > 0) {
            // Selected first, so the parent already finds the new current cell when WM_COMMAND
            // arrives.
            SelectIndex(hit);
            ChooseAndNotify(static_cast<int>(hit - 1));
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const UINT lines = GetWheelScrollLines();
        // Turning the wheel away from the user gives a positive delta and scrolls back. Each
        // message moves by the system's line setting, whatever the size of its delta; a setting of
        // 0 moves nothing.
        const int sign = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1;
        if (lines == WHEEL_PAGESCROLL)
            ScrollSteps(sign * std::max(Synced().Page() - 1, 1));
        else if (lines != 0)
            ScrollSteps(sign * static_cast<int>(lines));
        return 0;
    }
    case WM_VSCROLL: OnScroll(LOWORD(wParam), SB_VERT); return 0;
    case WM_HSCROLL: OnScroll(LOWORD(wParam), SB_HORZ); return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IQxGridCells&>(*this), m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // Clients may hold the accessible object longer than the window lives, so it is cut off
        // before the window is gone.
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_ENABLE:
        // The bar's arrows and the painted background both depend on the enabled state. With a
        // themed border the frame is marked as changed too, so that WM_NCPAINT draws the edge in
        // its new state.
        UpdateScrollBar();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        if (m_themed && ThemesBorder())
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return 0;
    case WM_THEMECHANGED:
        m_themed = IsVisualStyleActive() != FALSE;
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_NCPAINT: {
        // The scroll bars come from the default painting; the edge around
        // them takes the list view's frame, like the lists beside the grid.
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        if (m_themed && ThemesBorder())
            DrawThemedEdge(m_hWnd, L"LISTVIEW", 1, ::IsWindowEnabled(m_hWnd) ? 1 : 4);
        return result;
    }
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
