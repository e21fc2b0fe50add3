/*
 * Runs a list's two scroll bars as child windows of the owner and works out where scrolling leads.
 * A bar is created when first shown, and its last settings are remembered so that repeating them
 * costs nothing. Changed settings are stored without drawing, and one posted message then repaints
 * the bars; a change of vertical position alone is drawn at once. ItemsRect and Place share out
 * the client area between the items and the bars, while ScrolledTop and WheelRows turn scroll
 * codes and wheel turns into movement.
 */
#include "controls/list/ListScrollBars.h"

#include <algorithm>

#include "controls/list/core/ListGrid.h"
#include "uilib/base/SystemHelpers.h"

HWND CQxListScrollBars::Make(bool vertical) {
    // The bar starts hidden and without size; the Show methods make it visible and Place gives it
    // its bounds.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (vertical ? SBS_VERT | SBS_RIGHTALIGN : SBS_HORZ | SBS_BOTTOMALIGN);
    return ::CreateWindowExW(0, L"SCROLLBAR", L"", style, 0, 0, 0, 0, m_owner, nullptr,
                             reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(m_owner, GWLP_HINSTANCE)), nullptr);
}

bool CQxListScrollBars::ShowVertical(bool show) {
    if (show == VerticalShown())
        return false;
    // Hiding keeps the window for the next time. If it cannot be created, the state stays as it
    // was and false is returned, so the caller does not lay out for a bar that isn't there.
    if (show && !m_vertical && !(m_vertical = Make(true)))
        return false;
    m_bVertical = show;
    ::ShowWindow(m_vertical, show ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool CQxListScrollBars::ShowHorizontal(bool show) {
    if (show == HorizontalShown())
        return false;
    if (show && !m_horizontal && !(m_horizontal = Make(false)))
        return false;
    m_bHorizontal = show;
    ::ShowWindow(m_horizontal, show ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool CQxListScrollBars::BarState::Set(HWND bar, int max, int page, int position, bool enabled) {
    // The window is compared as well, so a bar that has not been set before receives its values
    // even if they equal the remembered ones.
    if (!bar || (bar == window && max == m_max && page == m_page && position == m_position && enabled == m_enabled))
        return false;
    // Windows stops the thumb at max - page + 1: with max 19 and page 12 it goes no further than
    // 8.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, max, static_cast<UINT>(std::max(0, page)),
                       position, 0};
    ::SetScrollInfo(bar, SB_CTL, &info, FALSE);
    if (bar != window || enabled != m_enabled)
        ::EnableScrollBar(bar, SB_CTL, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    window = bar;
    m_max = max;
    m_page = page;
    m_position = position;
    m_enabled = enabled;
    return true;
}

void CQxListScrollBars::SetVertical(int max, int page, int position, bool enabled) {
    if (m_verticalState.Set(m_vertical, max, page, position, enabled))
        RequestRepaint();
}

void CQxListScrollBars::SetHorizontal(int max, int page, int position, bool enabled) {
    if (m_horizontalState.Set(m_horizontal, max, page, position, enabled))
        RequestRepaint();
}

void CQxListScrollBars::RequestRepaint() {
    // Filling a list row by row changes the range every time: the bars are
    // painted once the filling is over, not after each row.
    if (m_bRepaintPosted)
        return;
    // The flag stays set until RepaintNow runs, so a hundred appended rows post one message. With
    // no owner, or if posting fails, the bars are repainted immediately.
    m_bRepaintPosted = m_owner && ::PostMessageW(m_owner, kMsgRepaint, 0, 0);
    if (!m_bRepaintPosted)
        RepaintNow();
}

void CQxListScrollBars::RepaintNow() {
    m_bRepaintPosted = false;
    if (m_vertical)
        ::InvalidateRect(m_vertical, nullptr, FALSE);
    if (m_horizontal)
        ::InvalidateRect(m_horizontal, nullptr, FALSE);
}

void CQxListScrollBars::SetVerticalPosition(int position) {
    if (m_vertical && position != m_verticalState.m_position) {
        ::SetScrollPos(m_vertical, SB_CTL, position, TRUE);
        // Recording the position here lets a later SetVertical with the same values count as no
        // change.
        m_verticalState.m_position = position;
    }
}

RECT CQxListScrollBars::ItemsRect(const RECT& client) const {
    RECT rc = client;
    if (VerticalShown())
        rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (HorizontalShown())
        rc.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    // In a client area narrower than the bar the right edge would pass the left one; the limits
    // make the rectangle empty instead of inverted.
    rc.right = std::max(rc.left, rc.right);
    rc.bottom = std::max(rc.top, rc.bottom);
    return rc;
}

void CQxListScrollBars::Place(const RECT& client) {
    int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    // With both bars shown, each is shortened by one pixel less than the other's thickness: for a
    // thickness of 17 that is 16.
    bool both = VerticalShown() && HorizontalShown();
    if (VerticalShown())
        ::MoveWindow(m_vertical, client.right - cx, client.top, cx,
                     client.bottom - client.top - (both ? cy - 1 : 0), TRUE);
    if (HorizontalShown())
        ::MoveWindow(m_horizontal, client.left, client.bottom - cy,
                     client.right - client.left - (both ? cx - 1 : 0), cy, TRUE);
}

void CQxListScrollBars::PaintCorner(HDC dc, const RECT& client) const {
    // The corner square exists only when both bars are shown.
    if (!VerticalShown() || !HorizontalShown())
        return;
    RECT corner = {client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.bottom - ::GetSystemMetrics(SM_CYHSCROLL),
                   client.right, client.bottom};
    ::FillRect(dc, &corner, ::GetSysColorBrush(COLOR_BTNFACE));
}

int ScrolledTop(int code, int thumb, int top, int count, int rows, int columns) {
    int cells = rows * columns;
    int last = LastPageTop(count, columns, cells);
    top = std::max(0, top);
    switch (code) {
    case SB_LINEDOWN:
        return std::min(last, top + columns);
    case SB_LINEUP:
        return std::max(0, top - columns);
    case SB_PAGEDOWN:
        if (rows < 2)
            return std::min(last, top + columns);
        // A page keeps one row of the old view: 5 rows of 4 columns move the top by 16, not 20,
        // limited to the last page.
        return std::min(last, top + (rows - 1) * columns);
    case SB_PAGEUP:
        if (rows < 2)
            return std::max(0, top - columns);
        return std::max(0, top - (rows - 1) * columns);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb can stop anywhere in the range, so TopFor turns its position into a valid top.
        return TopFor(thumb, count, columns, cells);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return last;
    default:
        return top;
    }
}

int WheelRows(short delta, int rows) {
    UINT lines = GetWheelScrollLines();
    if (lines == 0)
        lines = 3;
    // A setting of one page per notch moves all rows but one, and at least one row.
    int step = lines == WHEEL_PAGESCROLL ? std::max(1, rows - 1) : static_cast<int>(lines);
    // Only the sign of delta counts: with 3 lines set, -120 and -240 both give -3.
    return delta < 0 ? -step : step;
}
