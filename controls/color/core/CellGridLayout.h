#pragma once
// The geometry of the always-open cell grids: cells of equal size inside the
// client rectangle less 2 pixels a side, filled column by column (direction
// 1, scrolling sideways) or row by row (direction 2, scrolling down), the
// neighbours the keys move to, hit tests and the scroll range.
namespace qn::color {

struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Inside(const GridRect& outer) const
    {
        return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
    }
};

class CellGridLayout {
public:
    enum Move { kUp, kDown, kLeft, kRight, kPageUp, kPageDown, kHome, kEnd };

    int lines = 8;          // rows shown
    int columns = 8;        // columns shown
    bool rowMajor = false;  // direction 2
    int count = 0;          // items
    int first = 0;          // first visible item
    int clientWidth = 0, clientHeight = 0;

    int PerStep() const { return rowMajor ? columns : lines; }
    int Page() const { return rowMajor ? lines : columns; }
    int Steps() const { return count <= 0 ? 0 : (count + PerStep() - 1) / PerStep(); }
    int MaxFirstStep() const { return Steps() > Page() ? Steps() - Page() : 0; }
    int FirstStep() const { return first / PerStep(); }

    GridRect Grid() const { return {2, 2, clientWidth - 2, clientHeight - 2}; }
    bool GridEmpty() const { return clientWidth - 4 < columns || clientHeight - 4 < lines; }
    int CellWidth() const { return (clientWidth - 4) / columns; }
    int CellHeight() const { return (clientHeight - 4) / lines; }
    // The rectangle of item i relative to the scroll position (it may lie
    // outside the grid).
    GridRect CellRect(int i) const;
    bool IsShown(int i) const;
    // Items first..LastDrawn()-1 are drawn.
    int LastDrawn() const;
    // The item at the point, -1 for none.
    int HitTest(int x, int y) const;
    // The item reached from a, -1 for none (the selection then stays).
    int Neighbour(int a, Move move) const;
    // The 1-based child an accessibility client reaches from child c (1..count)
    // by moving along the grid's lines and columns, 0 for none. Moves within
    // a column (direction 1) or a row (direction 2) stop at its end.
    int ChildNeighbour(int c, Move move) const;
    // The 1-based child c lies on the page shown.
    bool ChildOnPage(int c) const { return first < c && c <= first + lines * columns; }
    // The first step put inside 0..MaxFirstStep; true when it moved.
    bool ClampFirst();
    // Scrolls so that item i is shown; true when it moved.
    bool ScrollInto(int i);
    void ScrollToStep(int step);
};

}  // namespace qn::color
