#pragma once
// What a picture frame's photo frame and cutout add to its display list.
#include "layout/core/DisplayList.h"
#include "layout/core/PhotoFrame.h"
#include "layout/text/PictureGeometry.h"

namespace qn::pcx::text {

// Cuts the frame's picture item in out (if any) as the record's picture
// state word says and lays the photo frame over it. view is the picture as
// shown, null when the frame has none.
void AddPhotoFrame(const PcxAreaRecord& record, const PhotoFrame& frame, const Picture* picture,
                   const PictureView* view, int areaIndex, DisplayList& out);

}  // namespace qn::pcx::text
