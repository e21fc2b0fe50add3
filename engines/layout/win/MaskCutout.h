#pragma once
// A picture frame cut out by a mask picture: the mask is stretched over the
// frame, and the picture shows only where the mask keeps it.
#include <windows.h>

#include <vector>

#include "layout/win/PictureCache.h"

namespace qn::pcx {

// Whether the mask pixel keeps the picture: opaque pixels of a mask with
// alpha, dark pixels of one without.
bool MaskKeepsPixel(const DecodedPicture& mask, int x, int y);
// The kept runs of the mask stretched over a width x height box, one
// rectangle per run of kept pixels in a row, relative to the box's top left.
std::vector<RECT> MaskKeptRuns(const DecodedPicture& mask, int width, int height);
// Restricts the DC's clip to the mask stretched over the logical rectangle
// `to` (nothing is drawn inside it where the mask does not keep the picture).
void ClipToMask(HDC dc, const DecodedPicture& mask, const RECT& to);

}  // namespace qn::pcx
