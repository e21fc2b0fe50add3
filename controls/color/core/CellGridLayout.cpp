/*
 * Computes where cells lie, which item a point or key leads to, and how far the grid scrolls.
 * Items are numbered from 0 along the fill order, and a scroll step is one full row or column of
 * them. The scroll methods keep first on a multiple of PerStep, which the cell positions build on.
 * Lines and columns must be above 0, as both are used as divisors.
 */
#include "controls/color/core/CellGridLayout.h"

#include <algorithm>

namespace qn::color {

GridRect CellGridLayout::CellRect(int i) const
{
    int column = 0, row = 0;
    if (rowMajor) {
        column = i % columns;
        row = i / columns - first / columns;
    } else {
        // With 8 lines and first at 8, item 19 is in column 2 - 1 = 1, row 3.
        column = i / lines - first / lines;
        row = i % lines;
    }
    const GridRect grid = Grid();
    const int w = CellWidth(), h = CellHeight();
    const int left = grid.left + column * w, top = grid.top + row * h;
    return {left, top, left + w, top + h};
}

bool CellGridLayout::IsShown(int i) const
{
    return !GridEmpty() && i >= first && i < LastDrawn() && CellRect(i).Inside(Grid());
}

int CellGridLayout::LastDrawn() const { return std::min(first + lines * columns, count); }

int CellGridLayout::HitTest(int x, int y) const
{
    if (count <= 0 || GridEmpty() || x < 0 || y < 0 || x >= clientWidth || y >= clientHeight)
        return -1;
    // Pixels left over when the client size does not divide evenly belong to no cell and give -1.
    for (int i = first; i < LastDrawn(); ++i) {
        const GridRect r = CellRect(i);
        if (r.Inside(Grid()) && r.Contains(x, y))
            return i;
    }
    return -1;
}

int CellGridLayout::ChildNeighbour(int c, Move move) const
{
    if (c < 1 || c > count)
        return 0;
    const auto within = [&](int to) { return to >= 1 && to <= count ? to : 0; };
    // Along the fill order a line ends every `run` items; across it moves by `run`.
    const int run = rowMajor ? columns : lines;
    // Back and forth follow the fill order and stop at the end of a line: with 8 lines, child 8
    // has no neighbour below, but 16 to its right.
    const Move back = rowMajor ? kLeft : kUp, forth = rowMajor ? kRight : kDown;
    if (move == back)
        return (c - 1) % run != 0 ? within(c - 1) : 0;
    if (move == forth)
        return c % run != 0 ? within(c + 1) : 0;
    switch (move) {
    case kUp:
    case kLeft: return within(c - run);
    case kDown:
    case kRight: return within(c + run);
    default: return 0;
    }
}

int CellGridLayout::Neighbour(int a, Move move) const
{
    const int n = count;
    const int across = rowMajor ? columns : lines;  // items per step of the scroll axis
    auto stepForward = [&](int by) {
        if (a < 0 || a >= n)
            return -1;
        int b = a + by;
        const int partial = n % across;
        // A step past the end lands on the last item if a shorter last line still lies ahead. With
        // 20 items in lines of 8, item 14 goes to 19, while item 17, already on that line, gets
        // -1.
        if (b >= n && partial > 0 && a < n - partial)
            b = n - 1;
        return b >= n ? -1 : b;
    };
    // Moves along the fill order run on into the next line, unlike in ChildNeighbour: item 7 goes
    // to 8.
    auto plainForward = [&](int by) {
        if (a < 0 || a >= n)
            return -1;
        return a + by >= n ? -1 : a + by;
    };
    auto back = [&](int by) {
        if (a <= 0 || a >= n)
            return -1;
        return a - by < 0 ? -1 : a - by;
    };
    switch (move) {
    case kUp:
        return rowMajor ? back(columns) : back(1);
    case kDown:
        return rowMajor ? stepForward(columns) : plainForward(1);
    case kLeft:
        return rowMajor ? back(1) : back(lines);
    case kRight:
        return rowMajor ? plainForward(1) : stepForward(lines);
    case kPageUp: {
        if (a <= 0 || a >= n)
            return -1;
        // A page move is one step less than the page, and it stops at the first or last item.
        return std::max(a - (Page() - 1) * PerStep(), 0);
    }
    case kPageDown: {
        if (a < 0 || a >= n - 1)
            return -1;
        return std::min(a + (Page() - 1) * PerStep(), n - 1);
    }
    case kHome:
        return n > 0 ? 0 : -1;
    case kEnd:
        return n > 0 ? n - 1 : -1;
    }
    return -1;
}

void CellGridLayout::ScrollToStep(int step)
{
    first = std::clamp(step, 0, MaxFirstStep()) * PerStep();
}

bool CellGridLayout::ClampFirst()
{
    const int old = first;
    // Needed after the count or the grid size changes; it also rounds first down to a whole step.
    ScrollToStep(FirstStep());
    return first != old;
}

bool CellGridLayout::ScrollInto(int i)
{
    if (i < 0 || i >= count)
        return false;
    // Scrolls no further than needed. With 8 steps of 8 items shown from 0, item 70 is in step 8,
    // so step 1 becomes the first.
    const int step = i / PerStep();
    const int old = first;
    if (step < FirstStep())
        ScrollToStep(step);
    else if (step >= FirstStep() + Page())
        ScrollToStep(step - Page() + 1);
    return first != old;
}

}  // namespace qn::color
