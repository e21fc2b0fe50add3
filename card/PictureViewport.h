#pragma once
// The part of its picture a picture frame shows (the viewport, in picture
// units) and the frame's proportions: the checks and the recomputations
// after a picture was replaced or edited, and "等比に戻す" for pictures.
#include <cstdint>

#include "layout/Pcx.h"

inline constexpr std::uint32_t kPictureNotFound = 0x0F801094;

struct PictureGeometry {
    PcxSize picture{};  // PW, PH
    PcxPoint origin{};  // VX, VY
    PcxSize extent{};   // VW, VH
    PcxXYWH shown{};    // A: the displayed picture
    PcxXYWH placed{};   // B: the frame on the paper
};

// Whether the viewport has the picture's proportions (within one percent).
bool IsViewportProportional(const PcxSize& picture, const PcxSize& extent);
// The frame size that keeps the displayed area but takes the viewport's proportions.
PcxSize ProportionalFrameSize(const PcxSize& shown, const PcxSize& extent);
// The viewport after an effect replaced the picture: the frame's
// proportions, centred across the longer side.
PcxXYWH RefitViewport(const PictureGeometry& g);

// The picture is in the card or its file exists; isJpeg (when asked) from
// the file's extension.
bool IsPictureFrameImageAvailable(PCXDOC document, int area, int* isJpeg = nullptr);
// 0 with the geometry, or the engine's or kPictureNotFound's code.
std::uint32_t ReadPictureGeometry(PCXDOC document, int area, PictureGeometry& out);
// "等比に戻す" of a picture frame whose viewport is not the picture's shape:
// the frame takes the viewport's proportions. 0 or the code to show.
std::uint32_t RestorePictureProportions(PCXDOC document, int area);
// After the glow and shadow editor; 0 also when nothing had to change.
std::uint32_t RefitPictureAfterEffect(PCXDOC document, int area);
