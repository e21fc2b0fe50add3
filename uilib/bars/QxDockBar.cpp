/*
 * Lays out docked bars by handing their sizes and present places to LayOutDockBars and then moving
 * the windows whose place changed. The bar array is rebuilt from the slots each time, since
 * wrapping can add row ends. While m_bLayoutQuery is set no window is moved, but the size is
 * worked out in the same way. Painting is split between the non-client handler, which draws the
 * borders, and the erase handler, which fills with the dock's own colour if it has one.
 */
#include "uilib/bars/QxDockBar.h"

#include <algorithm>
#include <vector>

#include "framework/FwDockContext.h"
#include "framework/FwGdi.h"
#include "uilib/bars/BarBorders.h"
#include "uilib/bars/DockLayout.h"

FW_IMPLEMENT_DYNAMIC(CQxDockBar, CFwDockBar)

FW_BEGIN_MESSAGE_MAP(CQxDockBar, CFwDockBar)
    FW_ON_MESSAGE(WM_ERASEBKGND, OnEraseDock)
    FW_ON_MESSAGE(WM_NCPAINT, OnNcPaintDock)
FW_END_MESSAGE_MAP()

CQxDockBar::CQxDockBar(BOOL floating) : CFwDockBar(floating) {}

// Collects the bars into slots, has them placed, moves the windows, and returns the larger of the
// base class's size and the rows' extent, with the dock's borders added.
CFwSize CQxDockBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    CFwSize result = CFwControlBar::CalcFixedLayout(stretch, horz);
    CFwSize maxSize;
    // The room for the bars is the layout rectangle when one is set, otherwise the parent's whole
    // client area.
    if (!m_rectLayout.IsRectEmpty()) {
        maxSize = m_rectLayout.Size();
    } else if (HWND parent = ::GetParent(m_hWnd)) {
        CFwRect client;
        ::GetClientRect(parent, &client);
        maxSize = client.Size();
    }
    std::vector<DockSlot> slots;
    slots.reserve(m_arrBars.size());
    for (CFwControlBar* bar : m_arrBars) {
        DockSlot slot;
        slot.bar = bar;
        if (bar) {
            // A hidden bar keeps its slot so that its position in m_arrBars survives the rebuild
            // below, but it is neither measured nor moved.
            slot.visible = bar->IsVisible() != FALSE;
            if (slot.visible) {
                slot.size = bar->CalcDynamicLayout(-1, bar->GetDockedLayoutMode());
                CFwRect current;
                bar->GetWindowRect(&current);
                // Places are worked out in the dock's client coordinates, so the present place has
                // to be in them too, or every comparison would report a move.
                ScreenToClient(&current);
                slot.current = current;
            }
        }
        slots.push_back(slot);
    }
    DockLayoutOptions options;
    options.max = maxSize;
    options.horizontal = horz != FALSE;
    options.floating = m_bFloating != FALSE;
    options.wrap = !(m_dwFlags & kNoWrap);
    // Our bars draw no border lines of their own at their ends, so they
    // need not overlap to hide them.
    options.border = 0;
    const SIZE extent = LayOutDockBars(slots, options);

    // Refilled from slots so that null row ends inserted by wrapping become part of the array.
    // This happens in a layout query as well.
    m_arrBars.clear();
    HDWP defer = m_bLayoutQuery ? nullptr : ::BeginDeferWindowPos(static_cast<int>(slots.size()));
    for (const DockSlot& slot : slots) {
        auto* bar = static_cast<CFwControlBar*>(const_cast<void*>(slot.bar));
        m_arrBars.push_back(bar);
        if (!bar || !slot.visible || !slot.moved || m_bLayoutQuery)
            continue;
        // The docking context remembers the place in screen coordinates, so a copy of the slot's
        // rectangle is converted and the slot itself stays in client coordinates for the move.
        if (!bar->IsFloating() && bar->m_pDockContext) {
            CFwRect screen(slot.place);
            ClientToScreen(&screen);
            bar->m_pDockContext->m_rectMRUDockPos = screen;
        }
        const RECT& r = slot.place;
        // The returned handle replaces the old one because the batch may be reallocated as it
        // grows. Without a batch the bar is moved directly.
        if (defer)
            defer = ::DeferWindowPos(defer, bar->m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
        else
            bar->SetWindowPos(static_cast<HWND>(nullptr), r.left, r.top, r.right - r.left, r.bottom - r.top,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (defer)
        ::EndDeferWindowPos(defer);

    result.cx = std::max(result.cx, extent.cx);
    result.cy = std::max(result.cy, extent.cy);
    // The dock's own borders, on the sides that are not stretched.
    CFwRect inside(0, 0, 0, 0);
    // Starting from an empty rectangle, the inside comes out negative by the border widths: 2
    // pixels on the left and right give a width of -4, and 4 is added to the size.
    CalcInsideRect(inside, horz);
    if (!(stretch && horz))
        result.cx += -inside.Width();
    if (!(stretch && !horz))
        result.cy += -inside.Height();
    // An empty dock takes no room across.
    if ((horz ? extent.cy : extent.cx) == 0)
        result = horz ? CFwSize(result.cx, 0) : CFwSize(0, result.cy);
    return result;
}

// Each colour falls back to the system's on its own, so a dock may override just one of them.
void CQxDockBar::DrawBorders(HDC dc, RECT& rect) {
    const FwSysColorCache& sys = FwSysColors();
    const BarBorderColours colours{m_clrDark != CLR_INVALID ? m_clrDark : sys.clrBtnShadow,
                                   m_clrHighlight != CLR_INVALID ? m_clrHighlight : sys.clrBtnHilite,
                                   m_clrFrame != CLR_INVALID ? m_clrFrame : sys.clrWindowFrame};
    DrawBarBorders(dc, rect, m_dwStyle, colours);
}

// Without a background colour of its own the dock leaves erasing to the default handling. The
// result 1 tells Windows that the background is done.
LRESULT CQxDockBar::OnEraseDock(WPARAM wParam, LPARAM) {
    if (m_clrBackground == CLR_INVALID)
        return Default();
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::SetBkColor(dc, m_clrBackground);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    return 1;
}

LRESULT CQxDockBar::OnNcPaintDock(WPARAM, LPARAM) {
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return 0;
    CFwRect window;
    ::GetWindowRect(m_hWnd, &window);
    CFwRect client;
    ::GetClientRect(m_hWnd, &client);
    // A window DC has its origin at the window's top left corner, so the client rectangle goes
    // through screen coordinates and both rectangles are then shifted by the window's position.
    // Only then does excluding the client area cut out the right part.
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    DrawBorders(dc, window);
    // The rest of the frame is background, as the client area is.
    ::SendMessageA(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::ReleaseDC(m_hWnd, dc);
    return 0;
}
