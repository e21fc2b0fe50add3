#pragma once
// How the crop tracker corrects the rectangle the mouse drags: the smallest
// size at a zoom, proportional corners, and sides that keep the proportions
// or only the minimum.
#include "layout/Pcx.h"

// The divisor of the smallest crop for a bitmap side of n pixels: 16, 8, 4, 2 or 1.
int TrackMinimumDivisor(int pixels);

// The dragged rectangle corrected after a mouse move: hit 0-3 corners (always
// proportional to fullZoomSize, or to start when that is empty), 4 top,
// 5 right, 6 bottom, 7 left, 8 inside (unchanged). start: the rectangle when
// the drag began (view pixels); the side opposite the dragged one stays.
PcxRect CorrectTrackedRect(int hit, const PcxRect& rect, const PcxRect& start, const PcxSize& minimum,
                           const PcxSize& fullZoomSize, bool keep);
