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

// How a panel's grid counts its cells. The card samples' cells are 30
// pixels higher than their picture (a caption), and a candidate size that
// would leave one cell gets two on the longer side. The message side's
// picture pages have no captions (14 both ways); the sample trees weigh a
// candidate size at two columns and two rows at least, and the background
// samples lay their grid out so too.
// "+" stays off on the card samples' grid of a single row or column; the
// picture pages turn it off only for a single cell.
struct ThumbnailGridRule {
    int extraHeight = kThumbnailCellExtraHeight;
    int candidateMinimum = 1;
    int layoutMinimum = 1;
    bool widenSingleCell = true;
    bool growNeedsRowsAndColumns = true;
};
inline constexpr ThumbnailGridRule kCardSampleGridRule{};
inline constexpr ThumbnailGridRule kFavouritesGridRule{kThumbnailCellExtraWidth, 1, 1, false, false};
inline constexpr ThumbnailGridRule kSampleTreeGridRule{kThumbnailCellExtraWidth, 2, 1, false, false};
inline constexpr ThumbnailGridRule kBackgroundSampleGridRule{kThumbnailCellExtraWidth, 2, 2, false, false};

// The columns and rows a grid of width x height pixels gets at a size
// index (each at least 1).
ThumbnailGridShape ThumbnailGridFor(int width, int height, int sizeIndex,
                                    const ThumbnailGridRule& rule = kCardSampleGridRule);
// The picture size a grid shape leaves in each cell.
int ThumbnailShownSize(int width, int height, ThumbnailGridShape shape,
                       const ThumbnailGridRule& rule = kCardSampleGridRule);
// Whether going to the size index changes the grid: the picture, the cell
// width and the cell height must all differ from the current ones (when
// both counts come out 1 the longer side gets 2).
bool ThumbnailGridWouldChange(int width, int height, ThumbnailGridShape current, int sizeIndex,
                              const ThumbnailGridRule& rule = kCardSampleGridRule);
// Whether "+" is offered at sizeIndex for a grid shown as current: not at
// the largest size, not for a grid the rule counts too small, and only when
// the largest size would change it.
bool ThumbnailGridCanGrow(int width, int height, ThumbnailGridShape current, int sizeIndex,
                          const ThumbnailGridRule& rule = kCardSampleGridRule);
// The nearest size index from sizeIndex in the direction of step (+1 larger,
// -1 smaller) that changes the grid; -1 when none does.
int NextThumbnailSize(int width, int height, ThumbnailGridShape current, int sizeIndex, int step,
                      const ThumbnailGridRule& rule = kCardSampleGridRule);
