/*
 * Keeps a current item and a scrolled page in step with keys, mouse and painting. Moves and clicks
 * first call SyncLayout, so that the layout knows the present area and item count, then get a
 * target index; MoveTo stores the item through SetCurrent, and EnsureVisible scrolls the page
 * after it. m_pCurrent is a plain pointer that the list may have dropped, so it is looked up with
 * IndexOf before use. A layout must be set before input, and a painter too before painting.
 */
#include "controls/dialog/views/QxItemView.h"

#include <algorithm>

CQxItemView::~CQxItemView() {
    m_pLayout.reset();
    m_pList.reset();
    m_pPainter.reset();
}

// Runs before the layout is asked anything, since the list can change without telling it. Rows and
// columns of 0 become 1, which the page moves need as they divide by the column count.
void CQxItemView::SyncLayout() const {
    m_pLayout->SetArea(GetItemsArea());
    m_pLayout->SetCount(m_pList->GetCount());
    if (m_pLayout->GetRows() == 0)
        m_pLayout->SetRows(1);
    if (m_pLayout->GetColumns() == 0)
        m_pLayout->SetColumns(1);
}

RECT CQxItemView::GetItemsArea() const {
    RECT client = {};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    return client;
}

void CQxItemView::InvalidateItems(BOOL erase) const {
    if (!m_hWnd)
        return;
    RECT area = GetItemsArea();
    ::InvalidateRect(m_hWnd, &area, erase);
}

void CQxItemView::SetCurrent(CQxViewItem* old, CQxViewItem* item, BOOL redraw) {
    // Stored before the redraw, because UpdateWindow paints at once and the focus mark is drawn
    // from m_pCurrent.
    m_pCurrent = item;
    if (!redraw || !m_hWnd || !::IsWindow(m_hWnd))
        return;
    SyncLayout();
    bool invalidated = false;
    // Null, an item that has left the list and an item off the page are passed over. Both cells
    // are invalidated first, so that one update paints them together.
    for (CQxViewItem* one : {old, item}) {
        int index = m_pList->IndexOf(one);
        if (index < 0)
            continue;
        RECT rc = m_pLayout->ItemRect(index);
        if (::IsRectEmpty(&rc))
            continue;
        ::InvalidateRect(m_hWnd, &rc, FALSE);
        invalidated = true;
    }
    if (invalidated)
        ::UpdateWindow(m_hWnd);
}

void CQxItemView::Paint(HDC dc, const RECT& client, const RECT& update) {
    SyncLayout();
    m_pPainter->Prepare(dc, client, update);
    POINT oldOrigin;
    ::SetViewportOrgEx(dc, client.left, client.top, &oldOrigin);
    RECT relUpdate = update;
    ::OffsetRect(&relUpdate, -client.left, -client.top);
    RECT area = GetItemsArea();
    ::OffsetRect(&area, -client.left, -client.top);
    RECT clip;
    if (!::IntersectRect(&clip, &area, &relUpdate)) {
        ::SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        return;
    }
    int slots = m_pLayout->GetRows() * m_pLayout->GetColumns();
    // Has no width or height, so that with no items shown the rest below starts at the top of the
    // area and covers it whole.
    RECT lastRect = {area.left, area.top, area.left, area.top};
    for (int slot = 0; slot < slots; ++slot) {
        RECT cell = m_pLayout->SlotRect(slot);
        ::OffsetRect(&cell, -client.left, -client.top);
        int index = m_pLayout->ItemOfSlot(slot);
        if (index >= 0)
            lastRect = cell;
        RECT shown;
        if (!::IntersectRect(&shown, &cell, &clip))
            continue;
        // Saved for each cell, so that one cell's clip does not cut off the next.
        int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
        if (CQxViewItem* item = m_pList->GetAt(index))
            m_pPainter->DrawItem(dc, *item, cell);
        else
            m_pPainter->DrawEmpty(dc, cell);
        ::RestoreDC(dc, saved);
    }
    if (m_hWnd && ::GetFocus() == m_hWnd) {
        // The lookup comes before m_pCurrent is dereferenced: an item no longer in the list gives
        // -1 and no mark.
        int index = m_pList->IndexOf(m_pCurrent);
        RECT cell = index >= 0 ? m_pLayout->ItemRect(index) : RECT{};
        ::OffsetRect(&cell, -client.left, -client.top);
        RECT shown;
        if (index >= 0 && ::IntersectRect(&shown, &cell, &clip))
            m_pPainter->DrawFocus(dc, *m_pCurrent, cell);
    }
    // What lies right of and below the last visible item.
    RECT right = {lastRect.right, lastRect.top, area.right, lastRect.bottom};
    RECT below = {area.left, lastRect.bottom, area.right, area.bottom};
    for (const RECT& rest : {right, below}) {
        RECT shown;
        if (::IntersectRect(&shown, &rest, &clip))
            m_pPainter->DrawEmpty(dc, rest);
    }
    ::SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

void CQxItemView::ScrollTo(int first) {
    if (first == m_pLayout->GetFirstVisible())
        return;
    m_pLayout->SetFirstVisible(first);
    InvalidateItems(TRUE);
}

void CQxItemView::EnsureVisible() {
    SyncLayout();
    int index = m_pList->IndexOf(m_pCurrent);
    int rows = m_pLayout->GetRows(), columns = m_pLayout->GetColumns();
    if (index < 0 || rows * columns <= 0 || m_pLayout->GetFirstVisible() < 0)
        return;
    // Scrolls as little as needed: an item above the page gets the first row, one below it the
    // last. With 4 rows of 3, item 17 is in row 5, so the page starts at row 2, item 6.
    if (index < m_pLayout->GetFirstVisible())
        ScrollTo(index);
    else if (index > m_pLayout->GetLastVisible())
        ScrollTo(std::max(index / columns - rows + 1, 0) * columns);
}

void CQxItemView::KeyDown(UINT key) {
    if (m_pList->GetCount() == 0)
        return;
    switch (key) {
    case VK_SPACE: OnSpace(); break;
    case VK_PRIOR: MovePageUp(); break;
    case VK_NEXT: MovePageDown(); break;
    case VK_END: MoveEnd(); break;
    case VK_HOME: MoveHome(); break;
    case VK_LEFT: MoveLeft(); break;
    case VK_UP: MoveUp(); break;
    case VK_RIGHT: MoveRight(); break;
    case VK_DOWN: MoveDown(); break;
    default: break;
    }
}

void CQxItemView::MoveTo(int target) {
    CQxViewItem* item = m_pList->GetAt(target);
    if (!item || item == m_pCurrent)
        return;
    SetCurrent(m_pCurrent, item, TRUE);
    // A current item the keys moved out of the page would leave the
    // person guessing; the page follows it.
    EnsureVisible();
}

void CQxItemView::MoveBy(CQxItemLayout::Direction direction, bool firstWhenNone) {
    SyncLayout();
    int current = m_pList->IndexOf(m_pCurrent);
    if (m_pCurrent && current < 0) {
        // The current item left the list: the first item takes its place.
        int target = firstWhenNone ? 0 : -1;
        if (CQxViewItem* item = m_pList->GetAt(target)) {
            SetCurrent(m_pCurrent, item, TRUE);
            EnsureVisible();
        }
        return;
    }
    int target = current < 0 ? -1 : m_pLayout->Neighbour(current, direction);
    // Up passes firstWhenNone, so from the top row, where it has no neighbour, it goes to item 0;
    // the other directions stay put.
    if (target < 0 && firstWhenNone)
        target = 0;
    MoveTo(target);
}

void CQxItemView::MoveUp() { MoveBy(CQxItemLayout::kUp, true); }
void CQxItemView::MoveDown() { MoveBy(CQxItemLayout::kDown, false); }
void CQxItemView::MoveRight() { MoveBy(CQxItemLayout::kRight, false); }
void CQxItemView::MoveLeft() { MoveBy(CQxItemLayout::kLeft, false); }

void CQxItemView::MoveHome() {
    SyncLayout();
    // Scrolls on its own, since MoveTo returns early when item 0 is already current and the page
    // may stand elsewhere.
    ScrollTo(0);
    MoveTo(0);
}

void CQxItemView::MoveEnd() {
    SyncLayout();
    ScrollTo(m_pLayout->GetLastPageFirst());
    MoveTo(m_pList->GetCount() - 1);
}

void CQxItemView::MovePageUp() {
    SyncLayout();
    int rows = m_pLayout->GetRows(), columns = m_pLayout->GetColumns();
    int d = m_pList->IndexOf(m_pCurrent);
    if (rows < 2 || d < 0) {
        MoveUp();
        return;
    }
    // The step is one row short of a page, so the old row stays in view. With 3 rows of 4, item 13
    // goes to 5 and the page starts at 4; item 6 is less than a step down and goes to 2, its
    // column in the top row.
    int s = (rows - 1) * columns;
    int target = d < s ? d % columns : d - s;
    ScrollTo(d < s ? 0 : target / columns * columns);
    MoveTo(target);
}

void CQxItemView::MovePageDown() {
    SyncLayout();
    int rows = m_pLayout->GetRows(), columns = m_pLayout->GetColumns();
    int d = m_pList->IndexOf(m_pCurrent);
    if (rows < 2 || d < 0) {
        MoveDown();
        return;
    }
    int s = (rows - 1) * columns;
    // The current row becomes the top one unless the last page stops it. With 3 rows of 4 and 30
    // items, item 6 puts 4 first, and 14 becomes current in the page's last row.
    ScrollTo(std::min(m_pLayout->GetLastPageFirst(), d / columns * columns));
    MoveTo(std::min(d + s, m_pList->GetCount() - 1));
}

void CQxItemView::MouseDown(UINT, int x, int y) {
    SyncLayout();
    // A point beside the items gives -1, for which GetAt returns null, so such a click keeps the
    // current item.
    int index = m_pLayout->ItemAt({x, y});
    if (CQxViewItem* item = m_pList->GetAt(index); item && item != m_pCurrent)
        SetCurrent(m_pCurrent, item, TRUE);
}

void CQxItemView::MouseMove(UINT keys, int x, int y) {
    if (keys & MK_LBUTTON)
        MouseDown(keys, x, y);
}
