/*
 * Keeps the bar between a tree and a grid as one rectangle in the page's client coordinates.
 * Capture must come first, because it records the page and the template places that the other
 * calculations start from; Create then makes the window at that rectangle. Drags arrive through
 * OnNotify, which answers the allowed range or passes a new left edge to MoveTo. MoveTo changes
 * only the rectangle, and the window follows when Place is called.
 */
#include "card/message/samples/TreeGridSplitter.h"

#include <algorithm>

#include "filer/FilerNotify.h"

void CTreeGridSplitter::Capture(HWND page, const RECT& tree, const RECT& grid, int storedLeft) {
    m_page = page;
    m_tree = tree;
    m_grid = grid;
    RECT client{};
    ::GetClientRect(page, &client);
    m_initial = {client.right, client.bottom};
    // The bar is at least one pixel wide: a tree ending at 100 and a grid starting at 106 give 101
    // to 105.
    m_rect = {tree.right + 1, tree.top, std::max<LONG>(tree.right + 2, grid.left - 1), tree.bottom};
    // Taken before the stored place is applied, so that Shift() includes the stored move.
    m_capturedLeft = m_rect.left;
    if (storedLeft > 0) {
        const auto [least, most] = Range();
        if (storedLeft >= least && storedLeft <= most)
            ::OffsetRect(&m_rect, storedLeft - m_rect.left, 0);
    }
}

void CTreeGridSplitter::MoveTo(int left) {
    const auto [least, most] = Range();
    ::OffsetRect(&m_rect, std::clamp(left, least, most) - m_rect.left, 0);
}

bool CTreeGridSplitter::Create() { return m_page && m_bar.Create(m_page, m_id, m_rect); }

int CTreeGridSplitter::GridGrowth() const {
    RECT client{};
    ::GetClientRect(m_page, &client);
    // A page smaller than its template size counts as no growth.
    return std::max(0, static_cast<int>(client.right - m_initial.cx));
}

std::pair<int, int> CTreeGridSplitter::Range() const {
    const int bar = m_rect.right - m_rect.left;
    const int least = static_cast<int>(m_tree.left) + m_minTree;
    // With a grid ending at 400, a minimum of 110, a bar 4 wide and no growth, the most is 285. It
    // never falls below least, which std::clamp in MoveTo requires.
    return {least, std::max<int>(least, m_grid.right + GridGrowth() - m_minGrid - bar - 1)};
}

void CTreeGridSplitter::Place(int dx, int dy) {
    const int bar = m_rect.right - m_rect.left;
    int left = std::min<int>(m_rect.left, m_grid.right + dx - m_minGrid - bar - 1);
    // The tree's minimum is applied last, so it wins when the page is too narrow for both.
    left = std::max<int>(left, m_tree.left + m_minTree);
    m_rect = {left, m_tree.top, left + bar, m_tree.bottom + dy};
    if (HWND window = m_bar.GetSafeHwnd())
        ::MoveWindow(window, m_rect.left, m_rect.top, bar, m_rect.bottom - m_rect.top, TRUE);
}

CTreeGridSplitter::Notice CTreeGridSplitter::OnNotify(const NMHDR* header, LRESULT* result) {
    if (!header || header->idFrom != static_cast<UINT_PTR>(m_id))
        return Notice::kOther;
    *result = 0;
    const auto& notice = *reinterpret_cast<const filer::FilerNotify*>(header);
    auto* rect = reinterpret_cast<RECT*>(notice.v1);
    if (!rect)
        return Notice::kTaken;
    const auto [least, most] = Range();
    switch (static_cast<int>(notice.hdr.code)) {
    case filer::CFilerSplitter::kAskRange: {
        // In screen coordinates: the bar's left edge from the tree's
        // narrowest to the grid's.
        const int bar = m_rect.right - m_rect.left;
        // The rectangle spans the bar's whole travel, so its right side adds the bar's width to
        // the greatest left edge.
        RECT range{least, m_rect.top, most + bar, m_rect.bottom};
        ::MapWindowPoints(m_page, nullptr, reinterpret_cast<POINT*>(&range), 2);
        *rect = range;
        return Notice::kTaken;
    }
    case filer::CFilerSplitter::kMoved: {
        RECT moved = *rect;
        ::MapWindowPoints(nullptr, m_page, reinterpret_cast<POINT*>(&moved), 2);
        MoveTo(moved.left);
        return Notice::kMoved;
    }
    default: return Notice::kTaken;
    }
}
