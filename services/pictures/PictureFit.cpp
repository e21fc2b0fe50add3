/*
 * Shrinks a picture to fit a box in proportion, never enlarging it; a zero or negative dimension
 * gives a default PictureSize.
 */
#include "services/pictures/PictureFit.h"

PictureSize FitPictureInBox(int boxWidth, int boxHeight, int width, int height)
{
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {};
    if (width <= boxWidth && height <= boxHeight)
        return {width, height};
    // 64-bit products: a photo's pixels times the box overflow 32 bits.
    const long long w = width, h = height, bw = boxWidth, bh = boxHeight;
    // Compares proportions without division. For 800x600 in 200x100, 80000 < 120000, so height
    // limits and the result is 133x100.
    if (bh * w < bw * h)
        return {static_cast<int>(bh * w / h), boxHeight};
    return {boxWidth, static_cast<int>(bw * h / w)};
}
