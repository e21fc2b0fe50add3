/*
 * Converts between item positions, cell numbers and client pixels. Cells are numbered along the
 * rows, and cell n shows the item at position top + n. SetGrid comes first and leaves the top at
 * -1, in which state no position is visible until SetTopItem finds one. The two free functions
 * measure a font's height and start or stop the auto-scroll timers from the same layout.
 */
#include "controls/list/ListLayout.h"

#include <algorithm>

int FontTextHeight(HWND window, HFONT font) {
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm = {};
    int height = ::GetTextMetricsW(dc, &tm) ? tm.tmHeight : 0;
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return height;
}

void SetAutoScrollTimers(HWND window, const CQxListLayout& layout, POINT point, int count, bool sideways) {
    const RECT& items = layout.ItemsRect();
    int columns = std::max(1, layout.Columns());
    // With top 4, 12 cells and 20 items, the last visible position is 15; 16 is still below 20, so
    // the down and right timers may run.
    int top = std::max(0, layout.Top()), lastVisible = std::min(count, top + layout.Cells()) - 1;
    bool inX = point.x >= items.left && point.x < items.right;
    bool inY = point.y >= items.top && point.y < items.bottom;
    auto timer = [window](UINT_PTR id, bool on) {
        if (on)
            ::SetTimer(window, id, 30, nullptr);
        else
            ::KillTimer(window, id);
    };
    timer(1, inX && point.y < items.top && top - columns >= 0);
    timer(2, inX && point.y >= items.bottom && lastVisible + 1 < count);
    if (sideways) {
        timer(3, inY && point.x < items.left && top > 0);
        timer(4, inY && point.x >= items.right && lastVisible + 1 < count);
    }
}

void CQxListLayout::SetGrid(const RECT& items, const ListGridSize& grid) {
    m_items = items;
    m_grid = grid;
    if (m_grid.Cells() <= 0)
        m_grid = ListGridSize{};
    // A top that began a row with the old number of columns need not begin one with the new
    // number.
    m_top = -1;
}

bool CQxListLayout::SetTopItem(int position, int count) {
    // Without items or cells the top is -1. The result tells callers whether a repaint and a new
    // thumb position are needed.
    int top = (count <= 0 || !HasCells()) ? -1 : TopFor(position, count, Columns(), Cells());
    if (top == m_top)
        return false;
    m_top = top;
    return true;
}

RECT CQxListLayout::CellRect(int cell) const {
    RECT rc = {};
    if (cell < 0 || cell >= Cells())
        return rc;
    // With 4 columns, cell 5 is row 1, column 1.
    int row = cell / Columns(), column = cell % Columns();
    rc.left = m_items.left + column * ColumnWidth();
    rc.top = m_items.top + row * RowHeight();
    rc.right = rc.left + ColumnWidth();
    rc.bottom = rc.top + RowHeight();
    return rc;
}

int CQxListLayout::VisibleOffset(int position, int count) const {
    if (position < 0 || position >= count || m_top < 0 || !HasCells())
        return -1;
    int offset = position - m_top;
    return offset >= 0 && offset < Cells() ? offset : -1;
}

int CQxListLayout::CellOf(int position, int count) const { return VisibleOffset(position, count); }

int CQxListLayout::CellAt(POINT point) const {
    // Points left of or above the items must be rejected before dividing: integer division rounds
    // towards zero, so a point 3 pixels to the left would otherwise land in column 0.
    if (!HasCells() || point.x < m_items.left || point.y < m_items.top)
        return -1;
    int column = (point.x - m_items.left) / ColumnWidth();
    int row = (point.y - m_items.top) / RowHeight();
    if (column >= Columns() || row >= Rows())
        return -1;
    return row * Columns() + column;
}

int CQxListLayout::PositionInCell(int cell, int count) const {
    if (cell < 0 || cell >= Cells() || m_top < 0)
        return -1;
    // On a last page that is not full, the cells after the last item give -1.
    int position = m_top + cell;
    return position < count ? position : -1;
}

POINT CQxListLayout::CellsEnd() const {
    return {m_items.left + Columns() * ColumnWidth(), m_items.top + Rows() * RowHeight()};
}
