#pragma once
// The line-style controls' geometry: the edit divides its width into 32
// cell places however many cells it shows, inside a margin of 10 pixels a
// side (5 below 20 pixels); the view draws the pattern as one dashed line
// whose runs start with a drawn one.
#include <cstdint>
#include <vector>

#include "controls/color/core/CellGridLayout.h"

namespace qn::color {

inline constexpr int kLineStyleCells = 32;

struct LineStyleLayout {
    int width = 0, height = 0;  // the client area

    int Margin() const { return width >= 20 ? 10 : 5; }
    GridRect Edit() const { return {Margin(), 0, width - Margin(), height - 1}; }
    int EditWidth() const { return width - 2 * Margin(); }
    int CursorOffset() const { return (width - 2 * Margin() - 1) / 64; }
    int MiddleY() const { return (height - 1) / 2; }
    // The offset of cell place i (0..32) from the edit's left edge.
    int CellX(int i) const;
    // Cell i spans left + x(i) + 1 to left + x(i + 1) + 1.
    GridRect CellRect(int i) const;
    // The cell under x among count cells, -1 for none.
    int CellAt(int x, int count) const;
};

// The view's dash runs for the first count cells of pattern: alternate
// drawn and gap lengths, the first a drawn run (0 when cell 0 is clear).
std::vector<int> DashRuns(std::uint32_t pattern, int count);

}  // namespace qn::color
