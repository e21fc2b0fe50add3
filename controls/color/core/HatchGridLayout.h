#pragma once
// The hatching-pattern edit's grid: side x side cells centred in the client
// area, the remainder of each direction (a whole cell when it divides
// evenly) split around it; empty when the client is not wider and taller
// than twice the side.
#include "controls/color/core/CellGridLayout.h"

namespace qn::color {

struct CellPoint {
    int x = -1, y = -1;
    bool operator==(const CellPoint&) const = default;
};

struct HatchGridLayout {
    int width = 0, height = 0;  // the client area
    int side = 8;

    bool Empty() const { return side < 1 || 2 * side >= width || 2 * side >= height; }
    GridRect Grid() const;
    int CellWidth() const { return Empty() ? 0 : (Grid().right - Grid().left) / side; }
    int CellHeight() const { return Empty() ? 0 : (Grid().bottom - Grid().top) / side; }
    GridRect CellRect(CellPoint cell) const;
    // (-1, -1) outside the grid.
    CellPoint CellFromPoint(int x, int y) const;
};

}  // namespace qn::color
