#pragma once
// How a grid of sample thumbnails is laid out for a thumbnail size: the
// eight sizes, the cells they need and whether a size would change what
// the grid shows. Pure arithmetic, shared by the sample panels.

// Thumbnail sizes in pixels by size index 0..7.
inline constexpr int kThumbnailSizes[8] = {64, 80, 96, 112, 128, 160, 192, 224};
inline constexpr int kThumbnailSizeCount = 8;
// A cell is this much wider and higher than its picture (margin, caption).
inline constexpr int kThumbnailCellExtraWidth = 14;
inline constexpr int kThumbnailCellExtraHeight = 30;

struct ThumbnailGridShape {
    int columns = 1;
    int rows = 1;
};

// The columns and rows a grid of width x height pixels gets at a size
// index (each at least 1).
ThumbnailGridShape ThumbnailGridFor(int width, int height, int sizeIndex);
// The picture size a grid shape leaves in each cell.
int ThumbnailShownSize(int width, int height, ThumbnailGridShape shape);
// Whether going to the size index changes the grid: the picture, the cell
// width and the cell height must all differ from the current ones (when
// both counts come out 1 the longer side gets 2).
bool ThumbnailGridWouldChange(int width, int height, ThumbnailGridShape current, int sizeIndex);
// The nearest size index from sizeIndex in the direction of step (+1 larger,
// -1 smaller) that changes the grid; -1 when none does.
int NextThumbnailSize(int width, int height, ThumbnailGridShape current, int sizeIndex, int step);
