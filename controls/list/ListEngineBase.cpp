/*
 * Keeps the items, the current item, the cell grid and the scroll bar of a list in step. Keys,
 * mouse and timers pick a target item, which SetCurrent makes current, repaints and reports to the
 * derived engine; scrolling goes through SetTop. Changes to the items set the top position again
 * where needed and then call UpdateScrollBar, which lays the grid out anew if the bar has just
 * appeared or gone. SetWindow comes first, since layout and scroll bar updates need the window.
 */
#include "controls/list/ListEngineBase.h"

#include <algorithm>

void CQxListEngineBase::SetWindow(HWND hwnd) {
    m_hwnd = hwnd;
    m_bars.SetOwner(hwnd);
}

int CQxListEngineBase::Append(std::unique_ptr<CqxListItem> owned) {
    CqxListItem* item = m_items.Add(std::move(owned));
    if (!item)
        return -1;
    int position = Count() - 1;
    if (!m_current)
        m_current = item;
    if (m_layout.Top() < 0)
        m_layout.SetTopItem(0, Count());
    bool shown = m_bars.VerticalShown();
    UpdateScrollBar();
    if (shown != m_bars.VerticalShown() || m_layout.VisibleOffset(position, Count()) >= 0)
        InvalidateItem(item);
    return position;
}

CqxListItem* CQxListEngineBase::InsertItem(int position, int index, std::unique_ptr<CqxListItem> owned) {
    CqxListItem* item = m_items.Insert(position, index, std::move(owned));
    if (!item)
        return nullptr;
    // The top is kept as a position, not as an item. With top 4, an insertion before it leaves
    // position 4 on top, where the former item 3 now stands.
    int top = Top();
    m_layout.ClearTop();
    m_layout.SetTopItem(std::min(top, Count() - 1), Count());
    UpdateScrollBar();
    InvalidateItems();
    return item;
}

void CQxListEngineBase::Reordered() {
    m_layout.ClearTop();
    if (Count())
        SetTop(0, false);
    UpdateScrollBar();
    InvalidateItems();
}

void CQxListEngineBase::Remove(int position) {
    CqxListItem* item = At(position);
    if (!item)
        return;
    // The successor is picked while the positions are still the old ones. Removing position 2 of 5
    // makes the item at 3 current, which then moves down to 2; removing the last one falls back to
    // the item before it. m_current is assigned directly, so OnCurrentChanged is not called.
    if (m_current == item)
        m_current = At(position + 1 < Count() ? position + 1 : position - 1);
    int top = Top();
    m_items.Remove(item);
    m_layout.ClearTop();
    if (Count())
        m_layout.SetTopItem(std::min(top, Count() - 1), Count());
    UpdateScrollBar();
    InvalidateItems();
}

void CQxListEngineBase::Reset() {
    m_items.RemoveAll();
    // m_current is a plain pointer into the store, so it has to be cleared along with the items.
    m_current = nullptr;
    m_layout.ClearTop();
    UpdateScrollBar();
    InvalidateItems();
}

int CQxListEngineBase::SetCurSel(int position) {
    if (position < -1 || position >= Count())
        return -2;
    int previous = PositionOf(m_current);
    // Clearing with -1 also bypasses OnCurrentChanged; a real position goes through SetCurrent and
    // is then scrolled into view.
    if (position == -1) {
        CqxListItem* old = m_current;
        m_current = nullptr;
        InvalidateItem(old);
        return previous;
    }
    SetCurrent(At(position));
    EnsureVisible(m_current);
    return previous;
}

void CQxListEngineBase::SetCurrent(CqxListItem* item) {
    if (item == m_current)
        return;
    CqxListItem* old = m_current;
    // The member changes before the notification, so OnCurrentChanged already sees the new item
    // through Current().
    m_current = item;
    InvalidateItem(old);
    InvalidateItem(item);
    OnCurrentChanged(old, item);
}

void CQxListEngineBase::Relayout(bool keepTop) {
    // SetGrid resets the top to -1, so it is saved first and put back on request. Which bars are
    // shown must be settled before this call, because the items rectangle leaves out the room they
    // take.
    int top = m_layout.Top();
    RECT client = {};
    if (m_hwnd)
        ::GetClientRect(m_hwnd, &client);
    RECT items = m_bars.ItemsRect(client);
    m_layout.SetGrid(items, MakeGrid(items));
    if (keepTop && top >= 0)
        m_layout.SetTopItem(top, Count());
    m_bars.Place(client);
}

void CQxListEngineBase::Resize() {
    if (!m_hwnd)
        return;
    m_bars.ShowVertical(m_bVScroll);
    Relayout(false);
    if (Count())
        m_layout.SetTopItem(0, Count());
    UpdateScrollBar();
}

void CQxListEngineBase::SetVScrollBar(bool on) {
    if (on == m_bVScroll)
        return;
    m_bVScroll = on;
    // ShowVertical returns true only when the visibility really changed, and only then does the
    // width left for the cells differ.
    if (m_hwnd && m_bars.ShowVertical(on))
        Relayout(true);
    UpdateScrollBar();
    InvalidateItems();
}

void CQxListEngineBase::UpdateScrollBar() {
    if (!m_hwnd)
        return;
    if (m_bars.ShowVertical(m_bVScroll))
        Relayout(true);
    if (!m_bars.VerticalShown())
        return;
    // When everything fits, the bar stays in place but is emptied and disabled: with 12 cells, 12
    // items disable it and a 13th gives it a range.
    if (Count() > m_layout.Cells() && m_layout.HasCells())
        m_bars.SetVertical(ScrollRangeMax(Count(), m_layout.Columns()), m_layout.Cells(), Top(), OwnerEnabled());
    else
        m_bars.SetVertical(0, 0, 0, false);
}

void CQxListEngineBase::SetTop(int position, bool repaint) {
    if (m_layout.SetTopItem(position, Count())) {
        // Top() is passed rather than position, because SetTopItem moves the request to the start
        // of a row and limits it to the last page.
        m_bars.SetVerticalPosition(Top());
        if (repaint)
            InvalidateItems();
    }
}

void CQxListEngineBase::EnsureVisible(const CqxListItem* item) {
    int position = PositionOf(item);
    if (position < 0 || !m_layout.HasCells())
        return;
    SetTop(TopShowing(position, Top(), Count(), m_layout.Columns(), m_layout.Cells()), true);
}

void CQxListEngineBase::VScroll(int code, int thumb) {
    if (!m_layout.HasCells() || Count() == 0)
        return;
    SetTop(ScrolledTop(code, thumb, Top(), Count(), m_layout.Rows(), m_layout.Columns()), true);
}

void CQxListEngineBase::Wheel(short delta) {
    if (!m_layout.HasCells() || Count() == 0)
        return;
    // A positive delta scrolls towards the start: from top 12, 3 rows of 4 columns lead to 0. The
    // lower limit is applied here, the upper one by SetTopItem.
    SetTop(std::max(0, Top() - WheelRows(delta, m_layout.Rows()) * m_layout.Columns()), true);
}

void CQxListEngineBase::InvalidateItem(const CqxListItem* item) const {
    // An item that is off the page has no cell, so nothing is invalidated for it.
    int cell = m_layout.CellOf(PositionOf(item), Count());
    if (cell < 0 || !m_hwnd)
        return;
    RECT rc = m_layout.CellRect(cell);
    ::InvalidateRect(m_hwnd, &rc, FALSE);
}

void CQxListEngineBase::InvalidateItems() const {
    if (m_hwnd)
        ::InvalidateRect(m_hwnd, &m_layout.ItemsRect(), FALSE);
}

void CQxListEngineBase::Paint(HDC target, const RECT& update) {
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    // A layout may have left the top unset; without this the cells would be painted empty although
    // there are items.
    if (Count() > 0 && m_layout.Top() < 0)
        m_layout.SetTopItem(0, Count());
    // The buffer covers the whole client area so that drawing can use client coordinates
    // unchanged; only the update rectangle is copied to the target at the end.
    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP surface = ::CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ oldBitmap = ::SelectObject(dc, surface);
    HBRUSH background = ::CreateSolidBrush(Background());
    ::FillRect(dc, &client, background);
    for (int cell = 0; cell < m_layout.Cells(); ++cell) {
        RECT rc = m_layout.CellRect(cell), meet;
        if (!::IntersectRect(&meet, &rc, &update))
            continue;
        int position = m_layout.PositionInCell(cell, Count());
        if (position >= 0) {
            // The clip region keeps a cell's drawing from spilling into its neighbours. It is
            // lifted again after each cell, so PaintOver may draw across cell edges.
            HRGN clip = ::CreateRectRgnIndirect(&rc);
            ::SelectClipRgn(dc, clip);
            PaintCell(dc, rc, *At(position));
            ::SelectClipRgn(dc, nullptr);
            ::DeleteObject(clip);
        }
    }
    PaintOver(dc, m_layout);
    m_bars.PaintCorner(dc, client);
    ::BitBlt(target, update.left, update.top, update.right - update.left, update.bottom - update.top, dc, update.left,
             update.top, SRCCOPY);
    ::DeleteObject(background);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(surface);
    ::DeleteDC(dc);
}

CqxListItem* CQxListEngineBase::KeyTarget(UINT key) const {
    int count = Count(), columns = std::max(1, m_layout.Columns());
    // Having no current item counts as being at position 0.
    int position = std::max(0, PositionOf(m_current));
    auto enabled = [&](int p) { return p >= 0 && p < count && At(p)->IsEnabled(); };
    switch (key) {
    case VK_DOWN: {
        // With 10 items in 4 columns, Down from 5 goes to 9. From 7 there is nothing at 11, but a
        // further row exists, so it goes to the last item, 9; from 8, already in the last row, it
        // stays.
        int below = position + columns;
        if (below < count)
            return At(below);
        // No item below in this column: the last item, unless this is the last row.
        return position / columns < (count - 1) / columns ? At(count - 1) : m_current;
    }
    case VK_UP:
        return position - columns >= 0 ? At(position - columns) : m_current;
    case VK_LEFT:
        // Left and Right walk through the positions across row ends and skip disabled items; if no
        // enabled one is found, the current item stays.
        for (int p = position - 1; p >= 0; --p)
            if (enabled(p))
                return At(p);
        return m_current;
    case VK_RIGHT:
        for (int p = position + 1; p < count; ++p)
            if (enabled(p))
                return At(p);
        return m_current;
    case VK_HOME: return At(0);
    case VK_END: return At(count - 1);
    case VK_NEXT:
    case VK_PRIOR: {
        int rows = m_layout.Rows();
        // With fewer than two rows a page is treated as a single line. The recursion ends after
        // one step, as Up and Down don't recurse.
        if (rows < 2)
            return KeyTarget(key == VK_NEXT ? VK_DOWN : VK_UP);
        return At(PageTarget(position, count, rows, columns, key == VK_NEXT));
    }
    default: return m_current;
    }
}

void CQxListEngineBase::MoveTo(CqxListItem* target) {
    if (!target)
        return;
    // Scrolling comes first so that the target already has a cell when SetCurrent invalidates it.
    EnsureVisible(target);
    SetCurrent(target);
}

bool CQxListEngineBase::IsMoveKey(UINT key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: return true;
    default: return false;
    }
}

void CQxListEngineBase::KeyDown(UINT key) {
    if (Count() == 0 || !IsMoveKey(key))
        return;
    CqxListItem* target = KeyTarget(key);
    // The derived engine may take the key for itself by returning true, and then nothing moves.
    // The mouse handlers ask the same question with key 0.
    if (!BeforeMove(key, target))
        MoveTo(target);
}

void CQxListEngineBase::LButtonDown(POINT point) {
    ::SetCapture(m_hwnd);
    CqxListItem* item = At(HitTest(point));
    if (!item || !item->IsEnabled())
        return;
    // SetCurrent is enough here, without scrolling, because an item that was hit is already on the
    // page.
    if (!BeforeMove(0, item))
        SetCurrent(item);
}

void CQxListEngineBase::MouseMove(POINT point) {
    // The timers are set afresh for each pointer position, so coming back over the items stops the
    // auto-scroll.
    SetAutoScrollTimers(m_hwnd, m_layout, point, Count(), m_bSidewaysTimers);
    CqxListItem* item = At(HitTest(point));
    if (item && item->IsEnabled() && !BeforeMove(0, item))
        SetCurrent(item);
}

void CQxListEngineBase::LButtonUp() {
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    for (UINT_PTR id = kTimerUp; id <= kTimerRight; ++id)
        ::KillTimer(m_hwnd, id);
}

void CQxListEngineBase::Timer(UINT_PTR id) {
    // The order must match the timer ids: kTimerLeft is 3, and 3 - kTimerUp gives index 2,
    // VK_LEFT.
    static const UINT keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
    if (id < kTimerUp || id > kTimerRight || Count() == 0)
        return;
    CqxListItem* target = KeyTarget(keys[id - kTimerUp]);
    // An unchanged target means there is nowhere further to go in that direction, so the timer
    // stops itself.
    if (target == m_current)
        ::KillTimer(m_hwnd, id);
    MoveTo(target);
}

void CQxListEngineBase::KillFocus() {
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    for (UINT_PTR id = kTimerUp; id <= 5; ++id)
        ::KillTimer(m_hwnd, id);
    InvalidateItem(m_current);
}
