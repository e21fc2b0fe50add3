/*
 * Works out how many thumbnail cells fit an area and whether another size would visibly change the
 * grid. CellsFor does the division for both: the layout passes it the rule's layout minimum, the
 * comparison its candidate minimum. Stepping and growing both rest on ThumbnailGridWouldChange,
 * and nothing is stored between calls.
 */
#include "card/design/ThumbnailGrid.h"

#include <algorithm>

namespace {

ThumbnailGridShape CellsFor(int width, int height, int sizeIndex, const ThumbnailGridRule& rule, int minimum) {
    const int size = kThumbnailSizes[std::clamp(sizeIndex, 0, kThumbnailSizeCount - 1)];
    // At 400 x 300 with size index 2 (96) and 30 extra height, 400 / 110 gives 3 columns and 300 /
    // 126 gives 2 rows.
    return {std::max(minimum, width / (size + kThumbnailCellExtraWidth)),
            std::max(minimum, height / (size + rule.extraHeight))};
}

}  // namespace

ThumbnailGridShape ThumbnailGridFor(int width, int height, int sizeIndex, const ThumbnailGridRule& rule) {
    return CellsFor(width, height, sizeIndex, rule, std::max(1, rule.layoutMinimum));
}

int ThumbnailShownSize(int width, int height, ThumbnailGridShape shape, const ThumbnailGridRule& rule) {
    const int columns = std::max(1, shape.columns), rows = std::max(1, shape.rows);
    // The 3 x 2 grid at 400 x 300 leaves min(133 - 14, 150 - 30) = 119, so pictures can show
    // larger than their nominal size.
    return std::min(width / columns - kThumbnailCellExtraWidth, height / rows - rule.extraHeight);
}

bool ThumbnailGridWouldChange(int width, int height, ThumbnailGridShape current, int sizeIndex,
                              const ThumbnailGridRule& rule) {
    ThumbnailGridShape next = CellsFor(width, height, sizeIndex, rule, std::max(1, rule.candidateMinimum));
    // An area with equal sides gets its second cell as a column.
    if (rule.widenSingleCell && next.columns == 1 && next.rows == 1)
        (width >= height ? next.columns : next.rows) = 2;
    const int columns = std::max(1, current.columns), rows = std::max(1, current.rows);
    return ThumbnailShownSize(width, height, next, rule) != ThumbnailShownSize(width, height, current, rule) &&
           width / next.columns != width / columns && height / next.rows != height / rows;
}

bool ThumbnailGridCanGrow(int width, int height, ThumbnailGridShape current, int sizeIndex,
                          const ThumbnailGridRule& rule) {
    if (sizeIndex >= kThumbnailSizeCount - 1)
        return false;
    const bool small = rule.growNeedsRowsAndColumns ? current.columns <= 1 || current.rows <= 1
                                                    : current.columns <= 1 && current.rows <= 1;
    return !small && ThumbnailGridWouldChange(width, height, current, kThumbnailSizeCount - 1, rule);
}

int NextThumbnailSize(int width, int height, ThumbnailGridShape current, int sizeIndex, int step,
                      const ThumbnailGridRule& rule) {
    if (step == 0)
        return -1;
    // From index 2 at 400 x 300 and 3 x 2, index 3 (112) still gives 3 x 2 and is skipped; index 4
    // (128) gives 2 x 1 and is returned. A zero step would never leave this loop, hence the test
    // above.
    for (int index = sizeIndex + step; index >= 0 && index < kThumbnailSizeCount; index += step)
        if (ThumbnailGridWouldChange(width, height, current, index, rule))
            return index;
    return -1;
}
