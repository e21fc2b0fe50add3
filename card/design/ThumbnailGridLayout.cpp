/*
 * Applies the thumbnail arithmetic to a real list window: its client size and wanted columns and
 * rows go in, and the new shape is written back to the control. Step stores a new size index only
 * when one that changes the grid is found, then lays out. The shrink and grow checks change
 * nothing.
 */
#include "card/design/ThumbnailGridLayout.h"

#include <windows.h>

#include <algorithm>

#include "controls/list/QNImageList.h"

namespace {

SIZE ClientSize(CQNImageList& grid) {
    RECT client{};
    ::GetClientRect(grid.m_hWnd, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    return {client.right, client.bottom};
}

ThumbnailGridShape ShapeOf(CQNImageList& grid) {
    return {std::max(1, grid.Engine().WantedColumns()), std::max(1, grid.Engine().WantedRows())};
}

}  // namespace

bool CThumbnailGridSizer::WouldChange(CQNImageList& grid, int sizeIndex) const {
    const SIZE size = ClientSize(grid);
    return ThumbnailGridWouldChange(size.cx, size.cy, ShapeOf(grid), sizeIndex, m_rule);
}

void CThumbnailGridSizer::SetSizeIndex(int index) { m_sizeIndex = std::clamp(index, 0, kThumbnailSizeCount - 1); }

void CThumbnailGridSizer::LayOut(CQNImageList* grid) const {
    if (!grid)
        return;
    const SIZE size = ClientSize(*grid);
    const ThumbnailGridShape shape = ThumbnailGridFor(size.cx, size.cy, m_sizeIndex, m_rule);
    // Read before the shape changes, so that it can be set again afterwards.
    const int selection = grid->AccessCurSel();
    ::SendMessageW(grid->m_hWnd, WM_SETREDRAW, FALSE, 0);
    grid->SetLayoutValue1(shape.rows);
    grid->SetLayoutValue2(shape.columns);
    ::SendMessageW(grid->m_hWnd, WM_SETREDRAW, TRUE, 0);
    int top = grid->AccessTopIndex();
    // With 2 rows, 3 columns and top 0 the page ends at item 5; a selection of 7 lies past it, so
    // the page then starts at 7.
    if (selection > 0 && shape.rows * shape.columns + top - 1 < selection)
        top = selection;
    if (selection > 0) {
        grid->AccessSetCurSel(selection);
        grid->AccessSetTopIndex(top);
    }
    ::InvalidateRect(grid->m_hWnd, nullptr, TRUE);
}

bool CThumbnailGridSizer::Step(CQNImageList* grid, int step) {
    if (!grid)
        return false;
    const SIZE size = ClientSize(*grid);
    const int index = NextThumbnailSize(size.cx, size.cy, ShapeOf(*grid), m_sizeIndex, step, m_rule);
    if (index < 0)
        return false;
    m_sizeIndex = index;
    LayOut(grid);
    return true;
}

bool CThumbnailGridSizer::CanShrink(CQNImageList* grid) const {
    // Tests the smallest size, not the next one down. Step tries index 0 last on its way down, so
    // a true here means it will find a size.
    return grid && m_sizeIndex > 0 && WouldChange(*grid, 0);
}

bool CThumbnailGridSizer::CanGrow(CQNImageList* grid) const {
    if (!grid)
        return false;
    const SIZE size = ClientSize(*grid);
    return ThumbnailGridCanGrow(size.cx, size.cy, ShapeOf(*grid), m_sizeIndex, m_rule);
}
