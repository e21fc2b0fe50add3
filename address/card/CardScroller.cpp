#include "address/card/CardScroller.h"

#include "address/card/core/CardRules.h"

void CCardScroller::LayOut()
{
    if (!Ready() || m_layingOut)
        return;
    m_layingOut = true;
    RECT client{}, card{};
    ::GetClientRect(m_holder, &client);
    ::GetWindowRect(m_card, &card);
    const int contentW = card.right - card.left;
    const int contentH = card.bottom - card.top;
    const LONG_PTR style = ::GetWindowLongPtrW(m_holder, GWL_STYLE);
    const int barW = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barH = ::GetSystemMetrics(SM_CYHSCROLL);
    const int fullW = client.right + ((style & WS_VSCROLL) ? barW : 0);
    const int fullH = client.bottom + ((style & WS_HSCROLL) ? barH : 0);
    const CardScrollBars bars = CardScrollBarsFor(fullW, fullH, contentW, contentH, barW, barH);
    ::ShowScrollBar(m_holder, SB_VERT, bars.vertical);
    ::ShowScrollBar(m_holder, SB_HORZ, bars.horizontal);
    ::GetClientRect(m_holder, &client);
    m_offsetX = bars.horizontal ? CardScrollOffset(-1, 0, m_offsetX, contentW, client.right) : 0;
    m_offsetY = bars.vertical ? CardScrollOffset(-1, 0, m_offsetY, contentH, client.bottom) : 0;
    const auto setBar = [&](int bar, bool shown, int content, int page, int position) {
        if (!shown)
            return;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = content - 1;
        info.nPage = static_cast<UINT>(page);
        info.nPos = position;
        ::SetScrollInfo(m_holder, bar, &info, TRUE);
    };
    setBar(SB_VERT, bars.vertical, contentH, client.bottom, m_offsetY);
    setBar(SB_HORZ, bars.horizontal, contentW, client.right, m_offsetX);
    ::SetWindowPos(m_card, nullptr, -m_offsetX, -m_offsetY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_layingOut = false;
}

void CCardScroller::Scroll(int bar, int request)
{
    if (!Ready())
        return;
    RECT client{}, card{};
    ::GetClientRect(m_holder, &client);
    ::GetWindowRect(m_card, &card);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(m_holder, bar, &info);
    const int offset = bar == SB_VERT ? m_offsetY : m_offsetX;
    const int content = bar == SB_VERT ? card.bottom - card.top : card.right - card.left;
    const int next = CardScrollOffset(request, info.nTrackPos, offset, content, bar == SB_VERT ? client.bottom : client.right);
    ScrollTo(bar == SB_HORZ ? next : m_offsetX, bar == SB_VERT ? next : m_offsetY);
}

void CCardScroller::ScrollTo(int x, int y)
{
    if (!Ready())
        return;
    RECT client{}, card{};
    ::GetClientRect(m_holder, &client);
    ::GetWindowRect(m_card, &card);
    // Thumb tracking (5) to the place asked is clamped like any request.
    x = CardScrollOffset(5, x, m_offsetX, card.right - card.left, client.right);
    y = CardScrollOffset(5, y, m_offsetY, card.bottom - card.top, client.bottom);
    const LONG_PTR style = ::GetWindowLongPtrW(m_holder, GWL_STYLE);
    x = (style & WS_HSCROLL) ? x : 0;
    y = (style & WS_VSCROLL) ? y : 0;
    if (x == m_offsetX && y == m_offsetY)
        return;
    m_offsetX = x;
    m_offsetY = y;
    ::SetScrollPos(m_holder, SB_HORZ, m_offsetX, TRUE);
    ::SetScrollPos(m_holder, SB_VERT, m_offsetY, TRUE);
    ::SetWindowPos(m_card, nullptr, -m_offsetX, -m_offsetY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCardScroller::BringIntoView(HWND control)
{
    if (!Ready() || !control || !::IsChild(m_card, control))
        return;
    RECT client{}, at{};
    ::GetClientRect(m_holder, &client);
    ::GetWindowRect(control, &at);
    ::MapWindowPoints(nullptr, m_holder, reinterpret_cast<POINT*>(&at), 2);
    // The control's far edge comes in first, its near edge wins.
    const auto shift = [](int nearEdge, int farEdge, int size) {
        int by = farEdge > size ? farEdge - size : 0;
        if (nearEdge - by < 0)
            by = nearEdge;
        return by;
    };
    ScrollTo(m_offsetX + shift(at.left, at.right, client.right), m_offsetY + shift(at.top, at.bottom, client.bottom));
}
