#pragma once
// The decoration shape of a frame (outline, fill, shadow) as display-list
// boxes, from the frame record's decoration block.
#include "layout/core/PcxRecords.h"
#include "layout/core/DisplayList.h"

namespace qn::pcx::text {

// Line width of the decoration thicknesses 0 (極細) to 4 (極太), 0.01 mm.
std::int32_t DecorationLineWidth(std::int32_t thickness);

// Adds the shadow (offset down and right) and the shape itself; nothing when
// the decoration is off, or when the frame is empty and flag 0x400 asks for
// no decoration on empty frames.
void AddFrameDecoration(const PcxAreaRecord& record, bool frameIsEmpty, DisplayList& out);

// Where a frame's text goes: inside its margins, or, while a shown decoration
// asks the text to follow it (flag 0x4), clear of the shape's line (the
// frame's own margins do not apply then): a circle, ellipse or diamond gives
// the box it is drawn in, and TextShapeOf tells the layout to keep each line
// inside the shape; a triangle the largest rectangle in its wider half.
PcxRect TextRectOf(const PcxAreaRecord& record);
// The shape the text lines follow inside TextRectOf (TextFrameStyle::shape):
// 1 circle, 2 ellipse, 3 diamond, else 0.
std::int32_t TextShapeOf(const PcxAreaRecord& record);

}  // namespace qn::pcx::text
