#pragma once
// The arithmetic of a list's cell grid: how many rows and columns fit, which
// item may be the top one, how far a page reaches. Positions are 0-based in
// display order; cells run along rows.

struct ListGridSize {
    int rows = 0;
    int columns = 0;
    int rowHeight = 0;
    int columnWidth = 0;
    int Cells() const { return rows * columns; }
};

// The list box's grid: rows of the text height unless the wanted rows have
// priority; no cells when not one text line fits.
ListGridSize ListBoxGrid(int width, int height, int textHeight, int wantedRows, int wantedColumns,
                         bool priorityLines);
// Fixed cells of cellWidth × cellHeight from the top-left; at least one row
// and one column.
ListGridSize FixedCellGrid(int width, int height, int cellWidth, int cellHeight);
// Exactly rows × columns cells dividing the rectangle (the remainder stays
// background).
ListGridSize ExactGrid(int width, int height, int rows, int columns);

// The top position of the last page: columns × ceil(count / columns) − cells,
// not below 0.
int LastPageTop(int count, int columns, int cells);
// The top position that shows position: its row start, not past the last page.
int TopFor(int position, int count, int columns, int cells);
// The top that brings position into view from top: unchanged when visible,
// the item's row when above, the row that makes it the last row when below.
int TopShowing(int position, int top, int count, int columns, int cells);
// Page Up and Page Down from position with rows > 1: rows − 1 rows away, the
// last item at most, or the item in the same column of the first row.
int PageTarget(int position, int count, int rows, int columns, bool down);
// The scroll bar's upper range: columns × ceil(count / columns) − 1.
int ScrollRangeMax(int count, int columns);

struct ListSize {
    int width = 0;
    int height = 0;
};
// (w, h) fitted into (boxWidth, boxHeight) keeping its aspect; each at least 1.
ListSize FitAspect(int w, int h, int boxWidth, int boxHeight);

// The picture box of a thumbnail cell: the picture area less the margin on
// each side and, with captions, the caption line and its gap; square
// pictures take the smaller side for both.
ListSize ThumbnailBox(int areaWidth, int areaHeight, int margin, int captionHeight, bool showCaptions,
                      bool square);
