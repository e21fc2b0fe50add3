/*
 * Lays out a panel from the places its controls had when they were recorded. OnInitDialog records
 * the client size and the tab control, the Set functions record the rest, and OnSize computes each
 * new place from those records rather than from the present one, so repeated resizing does not add
 * up.
 */
#include "services/panes/W2Dialog.h"

#include <commctrl.h>

#include <algorithm>

FW_IMPLEMENT_DYNAMIC(CW2Dialog, CQxDialog)

FW_BEGIN_MESSAGE_MAP(CW2Dialog, CQxDialog)
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

namespace {
// The page sits inside the tab control below its tabs.
constexpr int kPageInset = 3, kPageTop = 30, kPageBottom = 6;

// The window ends up shown even if it was hidden before, without taking the activation.
void Reshow(HWND window, int x, int y, int cx, int cy, UINT flags) {
    ::ShowWindow(window, SW_HIDE);
    ::SetWindowPos(window, nullptr, x, y, cx, cy, flags | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(window, SW_SHOWNA);
}
}  // namespace

// A null window, or a panel not yet made, gives an empty rectangle.
CW2Dialog::Placed CW2Dialog::PlaceOf(HWND window) const {
    Placed placed{window, {}};
    if (window && m_hWnd) {
        ::GetWindowRect(window, &placed.rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed.rect), 2);
    }
    return placed;
}

BOOL CW2Dialog::OnInitDialog() {
    const BOOL result = CQxDialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_createdWidth = client.right;
    m_createdHeight = client.bottom;
    m_tab = PlaceOf(::GetDlgItem(m_hWnd, kTabControlId));
    return result;
}

void CW2Dialog::SetRightEdgeControls(HWND first, HWND second) {
    m_rightEdge[0] = PlaceOf(first);
    m_rightEdge[1] = PlaceOf(second);
}

void CW2Dialog::SetTopStrip(HWND strip) {
    m_topStrip = strip;
    const Placed placed = PlaceOf(strip);
    m_topStripHeight = placed.rect.bottom - placed.rect.top;
}

HWND CW2Dialog::PageToShow() const {
    if (m_pageOverridesTab && m_currentPage)
        return m_currentPage;
    // Without a tab control, a selection or a page for that tab, the result is null and OnSize
    // moves no page.
    const auto tab = m_tab.window ? static_cast<int>(::SendMessageW(m_tab.window, TCM_GETCURSEL, 0, 0)) : -1;
    return tab >= 0 && static_cast<size_t>(tab) < m_pages.size() ? m_pages[static_cast<size_t>(tab)] : nullptr;
}

void CW2Dialog::OnSize(UINT type, int cx, int cy) {
    CQxDialog::OnSize(type, cx, cy);
    // A narrower panel leaves the right-edge controls where they were made.
    const int growth = std::max(0, cx - m_createdWidth);
    // A panel made 300 wide and now 340 shifts these controls by 40; at 260 the shift is 0.
    for (const Placed& control : m_rightEdge)
        if (control.window)
            Reshow(control.window, control.rect.left + growth, control.rect.top, 0, 0, SWP_NOSIZE);
    if (m_rightEdge[1].window && m_topStrip)
        Reshow(m_topStrip, 0, 0, cx, m_topStripHeight, SWP_NOMOVE);
    if (!m_tab.window)
        return;
    const RECT& r = m_tab.rect;
    // With the tab from 5 to 295, a width of 320 puts its right edge at 315, keeping the left
    // margin on both sides; at 290 it stays at 295.
    const int right = cx > r.right + r.left ? cx - r.left : r.right;
    const int bottom = cy > r.bottom + r.left + r.top ? cy - r.left : r.bottom;
    ::ShowWindow(m_tab.window, SW_HIDE);
    ::SetWindowPos(m_tab.window, nullptr, r.left, r.top, right - r.left, bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND page = PageToShow())
        Reshow(page, r.left + kPageInset, r.top + kPageTop, right - r.left - 2 * kPageInset,
               bottom - r.top - kPageBottom - kPageTop, 0);
    ::ShowWindow(m_tab.window, SW_SHOWNA);
}
