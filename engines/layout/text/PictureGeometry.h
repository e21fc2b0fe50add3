#pragma once
// Geometry of a picture frame: the picture's natural size, the viewport (the
// part of the picture shown, which may reach past the picture and then leaves
// blank margins), rotation in quarter turns and mirroring, and where the
// visible part lands on the page.
#include <cstdint>

#include "layout/core/PcxRecords.h"
#include "layout/core/DisplayList.h"

namespace qn::pcx::text {

struct PictureView {
    // Natural size in 0.01 mm, as displayed (after rotation).
    std::int32_t width = 0;
    std::int32_t height = 0;
    // x, y, width, height in the displayed picture's units.
    std::int32_t viewport[4] = {0, 0, 0, 0};
    std::int32_t rotation = 0;  // degrees clockwise: 0, 90, 180, 270
    std::int32_t mirror = 0;    // 0 none, 1 left-right, 2 up-down
};

// Natural size of `pixels` at `dpi` (0 or less: 96) in 0.01 mm.
std::int32_t PictureUnits(std::int32_t pixels, std::int32_t dpi);

// A view of the whole picture.
PictureView WholePicture(std::int32_t width, std::int32_t height);

// Viewports for a frame of frameWidth x frameHeight: the whole picture inside
// the frame's proportions, centred (blank bands on two sides); or the
// picture cropped to the frame's proportions, centred.
void FitWhole(PictureView& view, std::int32_t frameWidth, std::int32_t frameHeight);
void FillFrame(PictureView& view, std::int32_t frameWidth, std::int32_t frameHeight);

// A quarter turn: +1 clockwise, -1 anticlockwise. The viewport turns with the
// picture, and the frame exchanges width and height about its centre.
void RotateQuarter(PictureView& view, int direction, PcxRect& frame);
// axis 1 left-right, 2 up-down; mirroring on both axes is a half turn.
void Mirror(PictureView& view, int axis);

// The visible part of the picture placed in the frame (nothing placed when
// the viewport does not touch the picture).
bool PlacePicture(const PictureView& view, const PcxRect& frame, ImageItem& out);

// Frame size showing the viewport at its natural size, or with the viewport's
// proportions and the frame's area (a w x h frame of the same area).
void NaturalFrameSize(const PictureView& view, std::int32_t& width, std::int32_t& height);
void ProportionalFrameSize(const PictureView& view, std::int32_t areaWidth, std::int32_t areaHeight,
                           std::int32_t& width, std::int32_t& height);

// Default rectangle of a new picture frame: the picture's proportions at 40%
// of the page's short side, at (x, y) or centred when x or y is -1.
PcxRect DefaultPictureFrame(const PictureView& view, std::int32_t pageWidth, std::int32_t pageHeight,
                            std::int32_t x, std::int32_t y);

}  // namespace qn::pcx::text
