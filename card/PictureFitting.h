#pragma once
// The viewport a picture frame takes after its picture was replaced, and
// after an outside tool marked the regions of the picture to show: pure
// computations on the frame's geometry, and the calls that read and set it.
#include <cstdint>

#include "card/PictureViewport.h"
#include "layout/Pcx.h"

// Zoom limits of a viewport, in percent of the part shown.
inline constexpr int kMinPictureZoom = 10;
inline constexpr int kMaxPictureZoom = 1600;

// After a change: with fill (photos, or nothing displayed yet) the picture
// is cropped to the frame's proportions and centred; otherwise it is shown
// whole inside them, centred, with blank bands.
PcxXYWH ViewportAfterChange(const PictureGeometry& g, bool fill);
// The regions in picture units; an empty rectangle (or null) is no region.
PcxXYWH ViewportForRegions(const PictureGeometry& g, const PcxRect* keepVisible, const PcxRect* show);

// 0, or the code to show (0x0F8010AF not a picture frame, kPictureNotFound,
// or the engine's).
std::uint32_t FitPictureAfterChange(PCXDOC document, int area);
std::uint32_t FitPictureToRegions(PCXDOC document, int area, const PcxRect* keepVisible, const PcxRect* show);
