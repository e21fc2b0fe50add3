/*
 * Maps item indices to page slots and rectangles, and points back to items, from the row and
 * column counts, the cell size and one scroll position. That position, m_nFirst, is the item in
 * slot 0; slots and items are converted by adding or subtracting it. The count must be set before
 * scrolling, since it limits how far the position can go.
 */
#include "controls/dialog/views/QxGridLayout.h"

#include <algorithm>

void CQxGridLayout::SetCount(int count) {
    m_nCount = std::max(count, 0);
    m_nFirst = std::min(m_nFirst, GetLastPageFirst());
}

void CQxGridLayout::SetFirstVisible(int index) {
    int columns = std::max(m_nColumns, 1);
    // Rounds down to the start of a row: with 3 columns, index 7 gives 6.
    m_nFirst = std::clamp(index, 0, std::max(m_nCount - 1, 0)) / columns * columns;
}

int CQxGridLayout::GetLastVisible() const {
    if (m_nCount == 0)
        return -1;
    return std::min(m_nCount - 1, m_nFirst + m_nRows * m_nColumns - 1);
}

int CQxGridLayout::GetLastPageFirst() const {
    if (m_nColumns <= 0)
        return 0;
    // Rounds up to count a short last row: 10 items in 3 columns make 4 rows, so the last page of
    // 2 rows starts at 6.
    int rowsOfItems = (m_nCount + m_nColumns - 1) / m_nColumns;
    return std::max(rowsOfItems - m_nRows, 0) * m_nColumns;
}

int CQxGridLayout::ItemOfSlot(int slot) const {
    if (slot < 0 || slot >= m_nRows * m_nColumns)
        return -1;
    int index = m_nFirst + slot;
    return index < m_nCount ? index : -1;
}

RECT CQxGridLayout::SlotRect(int slot) const {
    if (slot < 0 || slot >= m_nRows * m_nColumns)
        return {};
    int row = slot / m_nColumns, column = slot % m_nColumns;
    int left = m_rcArea.left + column * m_cell.cx, top = m_rcArea.top + row * m_cell.cy;
    return {left, top, left + m_cell.cx, top + m_cell.cy};
}

RECT CQxGridLayout::ItemRect(int index) const {
    if (index < m_nFirst || index > GetLastVisible())
        return {};
    return SlotRect(index - m_nFirst);
}

int CQxGridLayout::ItemAt(POINT point) const {
    // Division truncates towards zero, so a point just left of or above the area would otherwise
    // land in column or row 0.
    if (m_cell.cx <= 0 || m_cell.cy <= 0 || point.x < m_rcArea.left || point.y < m_rcArea.top)
        return -1;
    int column = (point.x - m_rcArea.left) / m_cell.cx, row = (point.y - m_rcArea.top) / m_cell.cy;
    if (column >= m_nColumns || row >= m_nRows)
        return -1;
    return ItemOfSlot(row * m_nColumns + column);
}

int CQxGridLayout::Neighbour(int index, Direction direction) const {
    if (index < 0 || index >= m_nCount || m_nColumns <= 0)
        return -1;
    switch (direction) {
    case kUp:
        return index >= m_nColumns ? index - m_nColumns : -1;
    case kDown: {
        if (index + m_nColumns < m_nCount)
            return index + m_nColumns;
        // The last row may be short: its last item is below.
        int lastRowStart = (m_nCount - 1) / m_nColumns * m_nColumns;
        // With 10 items in 4 columns, down from 6 goes to 9, and from 8 there is none.
        return index < lastRowStart ? m_nCount - 1 : -1;
    }
    case kLeft:
        return index % m_nColumns ? index - 1 : -1;
    case kRight:
        return (index + 1) % m_nColumns && index + 1 < m_nCount ? index + 1 : -1;
    }
    return -1;
}
