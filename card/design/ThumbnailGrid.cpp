#include "card/design/ThumbnailGrid.h"

#include <algorithm>

ThumbnailGridShape ThumbnailGridFor(int width, int height, int sizeIndex) {
    const int size = kThumbnailSizes[std::clamp(sizeIndex, 0, kThumbnailSizeCount - 1)];
    return {std::max(1, width / (size + kThumbnailCellExtraWidth)),
            std::max(1, height / (size + kThumbnailCellExtraHeight))};
}

int ThumbnailShownSize(int width, int height, ThumbnailGridShape shape) {
    const int columns = std::max(1, shape.columns), rows = std::max(1, shape.rows);
    return std::min(width / columns - kThumbnailCellExtraWidth, height / rows - kThumbnailCellExtraHeight);
}

bool ThumbnailGridWouldChange(int width, int height, ThumbnailGridShape current, int sizeIndex) {
    ThumbnailGridShape next = ThumbnailGridFor(width, height, sizeIndex);
    if (next.columns == 1 && next.rows == 1)
        (width >= height ? next.columns : next.rows) = 2;
    const int columns = std::max(1, current.columns), rows = std::max(1, current.rows);
    return ThumbnailShownSize(width, height, next) != ThumbnailShownSize(width, height, current) &&
           width / next.columns != width / columns && height / next.rows != height / rows;
}

int NextThumbnailSize(int width, int height, ThumbnailGridShape current, int sizeIndex, int step) {
    if (step == 0)
        return -1;
    for (int index = sizeIndex + step; index >= 0 && index < kThumbnailSizeCount; index += step)
        if (ThumbnailGridWouldChange(width, height, current, index))
            return index;
    return -1;
}
