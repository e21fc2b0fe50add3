/*
 * Keeps a dialog's rectangle in its profile, gives a window the stored size again and lays out its
 * items after a size change. The constructor and Store both go through Load, which exchanges the
 * edges by ExchangeItem. RestoreWindowSize uses only the size, and AnchorDialogItems works without
 * the profile.
 */
#include "address/dialogs/WindowRectProfile.h"

#include <algorithm>

#include "uilib/dialog/QxDlgItem.h"

CWindowRectProfile::CWindowRectProfile(WORD id, Order order) : CDialogProfile(id), m_order(order)
{
    // Called in the body because ExchangeItem needs m_order and the edges' initial -1, and the
    // override cannot be reached from the base constructor.
    Load(kExchangeLoad);
}

bool CWindowRectProfile::HasSize() const
{
    return m_edges[0] != -1 && m_edges[1] != -1 && m_edges[2] > m_edges[0] && m_edges[3] > m_edges[1];
}

bool CWindowRectProfile::Store(HWND window)
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be set beforehand.
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(window, &placement))
        return false;
    const RECT& r = placement.rcNormalPosition;
    m_edges[0] = r.left;
    m_edges[1] = r.top;
    m_edges[2] = r.right;
    m_edges[3] = r.bottom;
    return Load(kExchangeSave);
}

void CWindowRectProfile::ExchangeItem(int item, int kind, int mode)
{
    if (kind != kItemInt || item < 1 || item > 4)
        return;
    // Item n names edge n in the first order; the second has right before top.
    static constexpr int kLeftRightTopBottom[] = {0, 2, 1, 3};
    // In the second order item 2 is m_edges[2], the right edge, and item 3 is m_edges[1], the top.
    const int edge = m_order == Order::LeftTopRightBottom ? item - 1 : kLeftRightTopBottom[item - 1];
    ExchangeInt(item, m_edges[edge], kind, mode);
}

void RestoreWindowSize(HWND window, const CWindowRectProfile& profile, SIZE minimum)
{
    if (!profile.HasSize())
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const SIZE stored = profile.Size();
    // The work area is applied last and wins over the minimum: a stored 300 with a minimum of 400
    // gives 400, but 350 on a work area 350 wide.
    const LONG width = std::min(std::max(stored.cx, minimum.cx), work.right - work.left);
    const LONG height = std::min(std::max(stored.cy, minimum.cy), work.bottom - work.top);
    ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AnchorDialogItems(HWND dialog, const DialogItemAnchor* items, std::size_t count, int dx, int dy)
{
    for (std::size_t i = 0; i < count; ++i) {
        HWND child = ::GetDlgItem(dialog, items[i].id);
        RECT rect{};
        // Items the dialog lacks are passed over. The rectangle comes in screen coordinates and is
        // mapped to the dialog's, which SetWindowPos expects for a child.
        if (!child || !::GetWindowRect(child, &rect))
            continue;
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        // A placement moves the rectangle as the item's options say.
        WINDOWPLACEMENT placement{};
        placement.rcNormalPosition = rect;
        AnchorPlacement(placement, items[i].options, dx, dy);
        const RECT& r = placement.rcNormalPosition;
        ::SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
