#pragma once
// Where the list's header, row headers and cells lie in the grid window:
// columns from the book's shown items and widths at the zoomed character
// width, the columns up to the fixed one pinned at the left, and the rows
// from the first one scrolled into view. Rows are display rows: the
// displayed records, then the null line.
#include <vector>

namespace qn::adl {

class Book;

struct GridMetrics {
    int charWidth = 7;        // average half-width character, zoomed
    int rowHeight = 18;
    int headerHeight = 20;
    int rowHeaderWidth = 48;
};

struct GridColumn {
    int item = 0;
    int left = 0;   // from the left edge of the first cell column, unscrolled
    int width = 0;
};

struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct GridHit {
    enum class Area { None, Corner, Header, RowHeader, Cell, HeaderBorder } area = Area::None;
    int row = -1;     // display row (0-based)
    int column = -1;  // index into columns()
};

class GridLayout {
public:
    // Takes the shown columns, the fixed column and the row count of the book.
    void build(Book& book, const GridMetrics& metrics);
    void setClient(int width, int height);

    const GridMetrics& metrics() const { return metrics_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    int fixedCount() const { return fixed_; }
    int rowCount() const { return rows_; }
    int columnOf(int item) const;

    // Scrolling: the first display row and the first scrollable column in view.
    int firstRow() const { return firstRow_; }
    int firstColumn() const { return firstColumn_; }
    void scrollTo(int row, int column);
    // Rows that fit wholly below the header (at least 1).
    int pageRows() const;
    int lastFirstRow() const;
    // Brings a cell into view; true when the scroll position changed.
    bool ensureVisible(int row, int column);

    // Client x of a column's left edge, or false when scrolled out of view.
    bool columnX(int column, int& x) const;
    int rowY(int row) const { return metrics_.headerHeight + (row - firstRow_) * metrics_.rowHeight; }
    // A cell's rectangle in client coordinates; false when not wholly visible.
    bool cellRect(int row, int column, GridRect& out) const;
    GridHit hitTest(int x, int y) const;
    // Rows drawn for the client height (partly visible included).
    int visibleRowEnd() const;

private:
    int scrollableLeft(int column) const;

    GridMetrics metrics_;
    std::vector<GridColumn> columns_;
    int fixed_ = 0;       // columns pinned at the left
    int fixedWidth_ = 0;
    int rows_ = 1;
    int firstRow_ = 0;
    int firstColumn_ = 0;  // index of the first scrollable column in view
    int width_ = 0, height_ = 0;
};

}  // namespace qn::adl
