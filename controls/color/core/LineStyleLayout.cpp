/*
 * Places the cells of the line-style edit, finds the cell under a pointer, and turns a pattern
 * word into dash lengths. CellX and CellAt use the same fractional cell width, in opposite
 * directions.
 */
#include "controls/color/core/LineStyleLayout.h"

#include <cmath>

#include "controls/color/core/HatchingPattern.h"

namespace qn::color {

int LineStyleLayout::CellX(int i) const
{
    if (EditWidth() <= 0)
        return 0;
    // An edit 80 wide has cells of 2.5 pixels, so place 1 is at 2 and place 3 at 7; flooring each
    // place separately keeps the error from adding up.
    return static_cast<int>(std::floor(i / (static_cast<double>(kLineStyleCells) / EditWidth())));
}

GridRect LineStyleLayout::CellRect(int i) const
{
    const GridRect edit = Edit();
    return {edit.left + CellX(i) + 1, edit.top, edit.left + CellX(i + 1) + 1, edit.bottom};
}

int LineStyleLayout::CellAt(int x, int count) const
{
    if (EditWidth() <= 0 || x < Edit().left)
        return -1;
    const int cell = static_cast<int>(std::floor(static_cast<double>(kLineStyleCells) / EditWidth() * (x - Edit().left)));
    return cell < count ? cell : -1;
}

std::vector<int> DashRuns(std::uint32_t pattern, int count)
{
    std::vector<int> runs;
    if (count <= 0)
        return runs;
    bool drawn = true;
    int length = 0;
    for (int i = 0; i < count && i < kLineStyleCells; ++i) {
        const bool set = TestPatternBit(pattern, i) == 1;
        // A change of state closes the run. Pattern 0x60 with 4 cells gives 0, 1, 2, 1: the
        // leading 0 stands for the missing first drawn run.
        if (set != drawn) {
            runs.push_back(length);
            drawn = set;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    return runs;
}

}  // namespace qn::color
