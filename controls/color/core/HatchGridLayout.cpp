/*
 * Places the grid, its cells and its hit test from one calculation: CellRect and CellFromPoint
 * both start at Grid(), so a change there moves drawing and picking together.
 */
#include "controls/color/core/HatchGridLayout.h"

namespace qn::color {

GridRect HatchGridLayout::Grid() const
{
    if (Empty())
        return {};
    // Width 100 with side 8 leaves 4, so the grid runs from 2 to 99 with cells 97 / 8 = 12 wide.
    const int fx = width % side == 0 ? side : width % side;
    const int fy = height % side == 0 ? side : height % side;
    return {fx / 2, fy / 2, width + fx / 2 - fx + 1, height + fy / 2 - fy + 1};
}

GridRect HatchGridLayout::CellRect(CellPoint cell) const
{
    const GridRect grid = Grid();
    const int cw = CellWidth(), ch = CellHeight();
    const int left = grid.left + cw * cell.x + 1, top = grid.top + ch * cell.y + 1;
    return {left, top, left + cw, top + ch};
}

CellPoint HatchGridLayout::CellFromPoint(int x, int y) const
{
    const GridRect grid = Grid();
    if (Empty() || !grid.Contains(x, y))
        return {};
    CellPoint cell{0, 0};
    // Counts the cell starts at or left of x.
    for (int k = 1; k < side; ++k) {
        cell.x += grid.left + 1 + CellWidth() * k <= x;
        cell.y += grid.top + 1 + CellHeight() * k <= y;
    }
    return cell;
}

}  // namespace qn::color
