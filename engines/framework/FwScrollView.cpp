/*
 * Scrolls a view over an area whose sizes are given in logical units but kept in device pixels as
 * well. SetScrollSizes converts them, UpdateBars decides which bars are needed and sets their
 * ranges, and OnPrepareDC shifts drawing by the position. The position is not stored in a member:
 * it is read from the scroll bars themselves. Bar messages and the wheel compute a target that may
 * lie out of range and hand it to ScrollToPosition, which does the limiting.
 */
#include "framework/FwScrollView.h"

#include <algorithm>

#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwScrollView, CFwView)

FW_BEGIN_MESSAGE_MAP(CFwScrollView, CFwView)
    FW_ON_WM_SIZE()
    FW_ON_WM_HSCROLL()
    FW_ON_WM_VSCROLL()
    FW_ON_WM_MOUSEWHEEL()
FW_END_MESSAGE_MAP()

namespace {

// Converts an extent rather than a point: the difference of two converted points cancels any
// origin. The absolute value is needed because the metric modes have y pointing up, which would
// give a negative height.
CFwSize LogicalToDevice(int mapMode, SIZE size) {
    if (mapMode == MM_TEXT || mapMode == 0) {
        return CFwSize(size);
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetMapMode(dc, mapMode);
    POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
    ::LPtoDP(dc, pts, 2);
    ::DeleteDC(dc);
    return CFwSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
}

}  // namespace

CFwScrollView::CFwScrollView() = default;

void CFwScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
    m_nMapMode = mapMode;
    m_totalLog = CFwSize(total);
    m_totalDev = LogicalToDevice(mapMode, total);
    m_pageDev = LogicalToDevice(mapMode, page);
    m_lineDev = LogicalToDevice(mapMode, line);
    // Page comes before line because a missing line size is derived from the page. A total of 1000
    // gives a page of 100 and a line of 10; a total of 50 gives 5 and, through the lower limit, 1,
    // so that a line step still moves.
    if (m_pageDev.cx == 0) {
        m_pageDev.cx = m_totalDev.cx / 10;
    }
    if (m_pageDev.cy == 0) {
        m_pageDev.cy = m_totalDev.cy / 10;
    }
    if (m_lineDev.cx == 0) {
        m_lineDev.cx = std::max(1L, m_pageDev.cx / 10);
    }
    if (m_lineDev.cy == 0) {
        m_lineDev.cy = std::max(1L, m_pageDev.cy / 10);
    }
    // Before the window exists the sizes are only stored; OnSize applies them later.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CFwPoint CFwScrollView::GetScrollPosition() const {
    return CFwPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CFwScrollView::UpdateBars() {
    // Showing or hiding a bar changes the client area, which can send WM_SIZE and lead back here
    // through OnSize. The flag stops that nested call while the outer one is still working.
    if (m_bInsideUpdate || !m_hWnd) {
        return;
    }
    m_bInsideUpdate = TRUE;
    const DWORD style = GetStyle();
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    CFwRect client;
    GetClientRect(&client);
    // The client size without any bar.
    CFwSize full(client.Width() + ((style & WS_VSCROLL) ? cxBar : 0),
                 client.Height() + ((style & WS_HSCROLL) ? cyBar : 0));
    BOOL needH = m_totalDev.cx > full.cx;
    BOOL needV = m_totalDev.cy > full.cy;
    // One bar takes room from the other direction.
    if (needH && !needV) {
        needV = m_totalDev.cy > full.cy - cyBar;
    }
    if (needV && !needH) {
        needH = m_totalDev.cx > full.cx - cxBar;
    }
    const CFwSize avail(full.cx - (needV ? cxBar : 0), full.cy - (needH ? cyBar : 0));
    const CFwPoint oldPos = GetScrollPosition();
    // A larger window can leave the old position beyond the new end, so it is pulled back: a total
    // of 1000 with 300 visible allows at most 700.
    CFwPoint newPos(needH ? std::min<LONG>(oldPos.x, m_totalDev.cx - avail.cx) : 0,
                    needV ? std::min<LONG>(oldPos.y, m_totalDev.cy - avail.cy) : 0);
    newPos.x = std::max(0L, newPos.x);
    newPos.y = std::max(0L, newPos.y);
    ::ShowScrollBar(m_hWnd, SB_HORZ, needH);
    ::ShowScrollBar(m_hWnd, SB_VERT, needV);
    if (needH) {
        // The range is inclusive, hence the total minus 1. With the visible size as the page,
        // Windows makes the thumb proportional and ends scrolling at nMax - nPage + 1.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, m_totalDev.cx - 1, static_cast<UINT>(avail.cx), newPos.x, 0};
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    if (needV) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, m_totalDev.cy - 1, static_cast<UINT>(avail.cy), newPos.y, 0};
        SetScrollInfo(SB_VERT, &info, TRUE);
    }
    // The pixels on screen still match the old position and are shifted by the difference.
    if (newPos != oldPos) {
        ScrollWindow(oldPos.x - newPos.x, oldPos.y - newPos.y);
    }
    m_bInsideUpdate = FALSE;
}

// Limits the point to what the bars allow, with 0 for a direction that has no bar, so callers can
// pass negative or too large values. A growing position gives ScrollWindow a negative distance,
// which moves the contents left or up.
void CFwScrollView::ScrollToPosition(POINT devicePoint) {
    const CFwPoint oldPos = GetScrollPosition();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    CFwPoint pos(devicePoint);
    if ((GetStyle() & WS_HSCROLL) && GetScrollInfo(SB_HORZ, &info)) {
        pos.x = std::clamp<LONG>(pos.x, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    } else {
        pos.x = 0;
    }
    if ((GetStyle() & WS_VSCROLL) && GetScrollInfo(SB_VERT, &info)) {
        pos.y = std::clamp<LONG>(pos.y, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    } else {
        pos.y = 0;
    }
    SetScrollPos(SB_HORZ, pos.x);
    SetScrollPos(SB_VERT, pos.y);
    if (pos != oldPos) {
        ScrollWindow(oldPos.x - pos.x, oldPos.y - pos.y);
    }
}

void CFwScrollView::FitParentToTotal(BOOL shrinkOnly) {
    CFwFrameWnd* frame = GetParentFrameWnd();
    if (!frame || !m_hWnd) {
        return;
    }
    CFwRect viewWindow;
    GetWindowRect(&viewWindow);
    CFwRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    // Client size without bars, then what the view would need.
    CFwSize clientSize(client.Width() + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                       client.Height() + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));
    // Measured without bars, since none are needed once the total fits. The frame changes by the
    // same difference, which leaves room for its borders and other parts unchanged.
    CFwSize delta(m_totalDev.cx - clientSize.cx, m_totalDev.cy - clientSize.cy);
    if (shrinkOnly) {
        delta.cx = std::min(0L, delta.cx);
        delta.cy = std::min(0L, delta.cy);
    }
    if (delta.cx == 0 && delta.cy == 0) {
        return;
    }
    CFwRect frameRect;
    frame->GetWindowRect(&frameRect);
    frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, frameRect.Width() + delta.cx, frameRect.Height() + delta.cy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->RecalcLayout();
}

void CFwScrollView::OnPrepareDC(HDC dc) {
    ::SetMapMode(dc, m_nMapMode ? m_nMapMode : MM_TEXT);
    // The position is in device units, so it goes into the viewport origin and holds for each
    // mapping mode without conversion.
    const CFwPoint pos = GetScrollPosition();
    ::SetViewportOrgEx(dc, -pos.x, -pos.y, nullptr);
}

void CFwScrollView::OnSize(UINT, int, int) {
    Default();
    UpdateBars();
}

void CFwScrollView::OnScroll(int bar, UINT code) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(bar, &info)) {
        return;
    }
    const LONG line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    const LONG page = bar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    int pos = info.nPos;
    switch (code) {
        case SB_TOP: pos = 0; break;
        // nMax lies beyond the last reachable position; ScrollToPosition brings it back.
        case SB_BOTTOM: pos = info.nMax; break;
        case SB_LINEUP: pos -= static_cast<int>(line); break;
        case SB_LINEDOWN: pos += static_cast<int>(line); break;
        case SB_PAGEUP: pos -= static_cast<int>(page); break;
        case SB_PAGEDOWN: pos += static_cast<int>(page); break;
        case SB_THUMBTRACK:
        // Taken from SCROLLINFO because the position in the message itself has only 16 bits.
        case SB_THUMBPOSITION: pos = info.nTrackPos; break;
        default: return;
    }
    // Starts from the current position so that the other direction keeps its value.
    CFwPoint target = GetScrollPosition();
    (bar == SB_HORZ ? target.x : target.y) = pos;
    ScrollToPosition(target);
}

void CFwScrollView::OnHScroll(UINT code, UINT, HWND) {
    OnScroll(SB_HORZ, code);
}

void CFwScrollView::OnVScroll(UINT code, UINT, HWND) {
    OnScroll(SB_VERT, code);
}

BOOL CFwScrollView::OnMouseWheel(UINT, short delta, CFwPoint) {
    if (!(GetStyle() & WS_VSCROLL)) {
        return FALSE;
    }
    CFwPoint pos = GetScrollPosition();
    // One wheel notch is WHEEL_DELTA and moves three lines, upwards when positive: with a line of
    // 16 that is 48 pixels. Multiplying before dividing lets a third of a notch still move 16.
    pos.y -= static_cast<LONG>(delta) * 3 * m_lineDev.cy / WHEEL_DELTA;
    ScrollToPosition(pos);
    return TRUE;
}
