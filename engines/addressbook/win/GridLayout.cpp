/*
 * Works out where columns and rows of the list lie and turns mouse points back into cells. build
 * takes columns, widths and row count from the book, setClient supplies the window size, and the
 * position queries combine both with the scroll position in firstRow_ and firstColumn_. The first
 * fixed_ columns stay put while the others scroll by whole columns. Each change of book, size or
 * scroll position clamps firstRow_ again, so the view can't start past the last full page.
 */
#include "addressbook/win/GridLayout.h"

#include <algorithm>

#include "addressbook/core/Book.h"
#include "addressbook/core/BookView.h"

namespace qn::adl {

namespace {

constexpr int kBorderGrip = 3;  // pixels either side of a header border that resize

}  // namespace

void GridLayout::build(Book& book, const GridMetrics& metrics)
{
    metrics_ = metrics;
    columns_.clear();
    fixed_ = 0;
    int left = 0;
    const int fixItem = book.fixLeft();
    for (int item : BookView(book).shownItems()) {
        const ItemDef* def = book.items().find(item);
        // Widths are in characters, at least 2, or 10 for an undefined item, plus 4 pixels. With
        // charWidth 8, a width of 10 gives 84 pixels and a width of 1 gives 20.
        const int width = std::max(2, def ? def->width : 10) * metrics_.charWidth + 4;
        columns_.push_back({item, left, width});
        left += width;
        // The fixed part runs up to and including this item; if it isn't among the shown items,
        // nothing is fixed.
        if (item == fixItem) fixed_ = static_cast<int>(columns_.size());
    }
    fixedWidth_ = fixed_ > 0 ? columns_[fixed_ - 1].left + columns_[fixed_ - 1].width : 0;
    // One row more than the list's size, so an empty list still has a row for the cursor.
    rows_ = book.view().list.size(book.records()) + 1;
    firstRow_ = std::clamp(firstRow_, 0, lastFirstRow());
    // The inner max keeps the clamp's bounds in order when every column is fixed. firstColumn_
    // then equals the column count and must not be used as an index.
    firstColumn_ = std::clamp(firstColumn_, fixed_, std::max(fixed_, static_cast<int>(columns_.size()) - 1));
}

void GridLayout::setClient(int width, int height)
{
    width_ = width;
    height_ = height;
    firstRow_ = std::clamp(firstRow_, 0, lastFirstRow());
}

int GridLayout::columnOf(int item) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].item == item) return static_cast<int>(i);
    return -1;
}

void GridLayout::scrollTo(int row, int column)
{
    firstRow_ = std::clamp(row, 0, lastFirstRow());
    firstColumn_ = std::clamp(column, fixed_, std::max(fixed_, static_cast<int>(columns_.size()) - 1));
}

int GridLayout::pageRows() const
{
    return std::max(1, (height_ - metrics_.headerHeight) / std::max(1, metrics_.rowHeight));
}

int GridLayout::lastFirstRow() const { return std::max(0, rows_ - pageRows()); }

int GridLayout::visibleRowEnd() const
{
    // Rounds up to include a row cut off at the bottom, where pageRows rounds down. With 90 pixels
    // below the header and rows of 20, this gives 5 and pageRows gives 4.
    const int shown = (height_ - metrics_.headerHeight + metrics_.rowHeight - 1) / std::max(1, metrics_.rowHeight);
    return std::min(rows_, firstRow_ + std::max(0, shown));
}

int GridLayout::scrollableLeft(int column) const
{
    // Both left values count from the first column of all, so their difference is the distance
    // from the first scrolled column. With a row header of 30, fixed width 50 and lefts of 200 and
    // 120, x is 160.
    return metrics_.rowHeaderWidth + fixedWidth_ + columns_[column].left - columns_[firstColumn_].left;
}

bool GridLayout::columnX(int column, int& x) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
    if (column < fixed_) {
        x = metrics_.rowHeaderWidth + columns_[column].left;
        return true;
    }
    if (column < firstColumn_) return false;
    x = scrollableLeft(column);
    return x < width_;
}

bool GridLayout::ensureVisible(int row, int column)
{
    const int oldRow = firstRow_, oldColumn = firstColumn_;
    // Moves no further than needed: with 4 rows to a page and firstRow_ 0, asking for row 6 gives
    // 3, so rows 3 to 6 show.
    if (row < firstRow_) firstRow_ = row;
    else if (row >= firstRow_ + pageRows()) firstRow_ = row - pageRows() + 1;
    firstRow_ = std::clamp(firstRow_, 0, lastFirstRow());
    if (column >= fixed_ && column < static_cast<int>(columns_.size())) {
        if (column < firstColumn_) firstColumn_ = column;
        // Scroll right until the column's right edge fits (or it is the first in view).
        while (firstColumn_ < column && scrollableLeft(column) + columns_[column].width > width_) ++firstColumn_;
    }
    return oldRow != firstRow_ || oldColumn != firstColumn_;
}

bool GridLayout::cellRect(int row, int column, GridRect& out) const
{
    int x = 0;
    if (row < firstRow_ || row >= firstRow_ + pageRows() || !columnX(column, x)) return false;
    out = {x, rowY(row), x + columns_[column].width, rowY(row) + metrics_.rowHeight};
    // A column cut off at the right edge is refused unless it is the first scrolled one, which may
    // be wider than the window. The rectangle is filled in either way.
    return out.right <= width_ || x == metrics_.rowHeaderWidth + fixedWidth_;
}

GridHit GridLayout::hitTest(int x, int y) const
{
    GridHit hit;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return hit;
    if (y >= metrics_.headerHeight) {
        const int row = firstRow_ + (y - metrics_.headerHeight) / metrics_.rowHeight;
        if (row >= rows_) return hit;
        hit.row = row;
    }
    if (x < metrics_.rowHeaderWidth) {
        hit.area = hit.row < 0 ? GridHit::Area::Corner : GridHit::Area::RowHeader;
        return hit;
    }
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        int left = 0;
        if (!columnX(c, left)) continue;
        // Scrolled columns never cover the fixed ones.
        if (c >= fixed_ && left < metrics_.rowHeaderWidth + fixedWidth_) continue;
        const int right = left + columns_[c].width;
        // The grip reaches into the next column, and the left column is tested first, so it wins
        // there. For a border at 100, x from 97 to 102 resizes the column on its left.
        if (hit.row < 0 && x >= right - kBorderGrip && x < right + kBorderGrip) {
            hit.area = GridHit::Area::HeaderBorder;
            hit.column = c;
            return hit;
        }
        if (x >= left && x < right) {
            hit.column = c;
            hit.area = hit.row < 0 ? GridHit::Area::Header : GridHit::Area::Cell;
            return hit;
        }
    }
    return hit;
}

}  // namespace qn::adl
