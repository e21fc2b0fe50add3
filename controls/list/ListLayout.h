#pragma once
// CQxListLayout: the cell grid of a list control on screen: the items
// rectangle, rows × columns cells along rows, and the position of the item
// in the first cell (the top item).
#include <windows.h>

#include "controls/list/core/ListGrid.h"

// A mouse message's client point (signed coordinates).
inline POINT PointFromLParam(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

class CQxListLayout;

// The text height (tmHeight) of font (the GUI font when null) on window; 0
// when it cannot be measured.
int FontTextHeight(HWND window, HFONT font);

// While the button is held outside the items: timers 1-4 (up, down, left,
// right; 30 ms) for each side that has rows beyond it, the others killed.
// sideways: left and right too.
void SetAutoScrollTimers(HWND window, const CQxListLayout& layout, POINT point, int count, bool sideways);

class CQxListLayout {
public:
    void SetGrid(const RECT& items, const ListGridSize& grid);
    const RECT& ItemsRect() const { return m_items; }
    int Rows() const { return m_grid.rows; }
    int Columns() const { return m_grid.columns; }
    int Cells() const { return m_grid.Cells(); }
    int RowHeight() const { return m_grid.rowHeight; }
    int ColumnWidth() const { return m_grid.columnWidth; }
    bool HasCells() const { return Cells() > 0; }

    // Position of the item in the first cell; -1 while the cells are empty
    // (after a layout, until the next paint or scroll sets it).
    int Top() const { return m_top; }
    // Sets the top to the row of position, clamped to the last page; true
    // when it changed.
    bool SetTopItem(int position, int count);
    void ClearTop() { m_top = -1; }

    RECT CellRect(int cell) const;
    // The cell showing position, -1 when it is not on the page.
    int CellOf(int position, int count) const;
    // The distance of position from the top item, -1 when not visible.
    int VisibleOffset(int position, int count) const;
    // The cell under a client point, -1 outside the cells.
    int CellAt(POINT point) const;
    // The position shown in a cell, -1 for an empty cell.
    int PositionInCell(int cell, int count) const;
    // The right and bottom edge of the last cell.
    POINT CellsEnd() const;

private:
    RECT m_items = {};
    ListGridSize m_grid;
    int m_top = -1;
};
