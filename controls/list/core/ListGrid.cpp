/*
 * Works out the geometry of list grids in plain integers: how many cells fit, which item is first
 * in view, and how large a picture may be. The grid functions turn an area into rows and columns,
 * and the scrolling functions take those counts with item indexes. A top position is an item
 * index, not a row number, and the last row counts as full even when items are missing from it.
 */
#include "controls/list/core/ListGrid.h"

#include <algorithm>
#include <cstdint>

ListGridSize ListBoxGrid(int width, int height, int textHeight, int wantedRows, int wantedColumns,
                         bool priorityLines) {
    ListGridSize grid;
    int rows = std::max(1, wantedRows);
    int columns = std::max(1, wantedColumns);
    width = std::max(0, width);
    height = std::max(0, height);
    if (textHeight <= 0)
        return grid;
    // With priorityLines the wanted rows share the height unless they get lower than the text: at
    // height 100 and text 12, 5 rows are 20 high, but 10 rows would be 10 high and become 8 rows
    // of 12. Without it wantedRows has no effect.
    if (priorityLines) {
        int rowHeight = height / rows;
        if (rowHeight < textHeight) {
            rows = height / textHeight;
            rowHeight = rows > 0 ? height / rows : 0;
        }
        grid.rowHeight = rowHeight;
    } else {
        rows = height / textHeight;
        grid.rowHeight = rows >= 1 ? textHeight : 0;
    }
    int columnWidth = width / columns;
    // The text height is also the least column width: 10 columns wanted in a width of 100 with
    // text 16 become 6 columns of 16.
    if (columnWidth < textHeight) {
        columns = width / textHeight;
        columnWidth = columns > 0 ? width / columns : 0;
    }
    if (grid.rowHeight <= 0 || rows <= 0 || columnWidth <= 0 || columns <= 0)
        return ListGridSize{};
    grid.rows = rows;
    grid.columns = columns;
    grid.columnWidth = columnWidth;
    return grid;
}

ListGridSize FixedCellGrid(int width, int height, int cellWidth, int cellHeight) {
    ListGridSize grid;
    if (cellWidth <= 0 || cellHeight <= 0)
        return grid;
    // At least one cell is reported, even when it is larger than the area.
    grid.rows = std::max(1, height / cellHeight);
    grid.columns = std::max(1, width / cellWidth);
    grid.rowHeight = cellHeight;
    grid.columnWidth = cellWidth;
    return grid;
}

ListGridSize ExactGrid(int width, int height, int rows, int columns) {
    ListGridSize grid;
    grid.rows = std::max(1, rows);
    grid.columns = std::max(1, columns);
    grid.rowHeight = std::max(0, height) / grid.rows;
    grid.columnWidth = std::max(0, width) / grid.columns;
    return grid;
}

int LastPageTop(int count, int columns, int cells) {
    if (columns <= 0 || count <= 0)
        return 0;
    // Rounds up to whole rows: 10 items in 3 columns fill 12 places, so with 6 cells the last page
    // starts at item 6.
    std::int64_t filled = static_cast<std::int64_t>(columns) * ((count + columns - 1) / columns);
    return static_cast<int>(std::max<std::int64_t>(0, filled - cells));
}

int TopFor(int position, int count, int columns, int cells) {
    if (columns <= 0 || position <= 0)
        return 0;
    int rowStart = position - position % columns;
    return std::min(rowStart, LastPageTop(count, columns, cells));
}

int TopShowing(int position, int top, int count, int columns, int cells) {
    if (columns <= 0 || cells <= 0)
        return top;
    if (position < top)
        return TopFor(position, count, columns, cells);
    if (position >= top + cells) {
        // Puts the item's row at the bottom of the view: position 10 with 3 columns and 6 cells
        // gives 12 - 6 = 6.
        int wanted = columns * ((position + columns) / columns) - cells;
        return std::min(std::max(0, wanted), LastPageTop(count, columns, cells));
    }
    return top;
}

int PageTarget(int position, int count, int rows, int columns, bool down) {
    columns = std::max(1, columns);
    // A page moves one row less than is shown, so one row stays in view.
    int step = (rows - 1) * columns;
    if (down)
        return std::min(count - 1, position + step);
    // Going up past the start lands in the first row, in the same column.
    return position - step >= 0 ? position - step : position % columns;
}

int ScrollRangeMax(int count, int columns) {
    if (columns <= 0 || count <= 0)
        return 0;
    return columns * ((count + columns - 1) / columns) - 1;
}

ListSize FitAspect(int w, int h, int boxWidth, int boxHeight) {
    ListSize size;
    if (w <= 0 || h <= 0)
        return size;
    // The factor of 10000 keeps fractions in the comparison only; the size itself comes from the
    // exact products. A 400 x 300 picture in a 100 x 100 box has ratios 3333 and 2500, so the
    // width decides and it becomes 100 x 75.
    std::int64_t byHeight = static_cast<std::int64_t>(boxHeight) * 10000 / h;
    std::int64_t byWidth = static_cast<std::int64_t>(boxWidth) * 10000 / w;
    if (byHeight < byWidth) {
        size.width = static_cast<int>(static_cast<std::int64_t>(boxHeight) * w / h);
        size.height = boxHeight;
    } else {
        size.width = boxWidth;
        size.height = static_cast<int>(static_cast<std::int64_t>(boxWidth) * h / w);
    }
    // A very flat or narrow picture could round to 0: 1000 x 2 in a box 100 wide gives height 0,
    // raised to 1.
    size.width = std::max(1, size.width);
    size.height = std::max(1, size.height);
    return size;
}

ListSize ThumbnailBox(int areaWidth, int areaHeight, int margin, int captionHeight, bool showCaptions,
                      bool square) {
    const int gap = showCaptions ? 4 : 0;
    const int caption = showCaptions ? captionHeight : 0;
    // An area of 120 x 140 with margin 5 and a caption of 16 leaves 110 x 110.
    ListSize box{std::max(0, areaWidth - 2 * margin), std::max(0, areaHeight - 2 * margin - caption - gap)};
    if (square)
        box.width = box.height = std::min(box.width, box.height);
    return box;
}
