/*
 * Applies an area's cutout and photo frame to a display list. The area's picture item must already
 * be in the list, because AddPhotoFrame looks it up there to set its cutout, either a mask over
 * the record's rectangle or an outline scaled with the picture. It then appends the photo frame as
 * a further image behind the existing entries. The two steps are independent, so a frame can be
 * added where there is no picture.
 */
#include "layout/text/PhotoFrameLayout.h"

#include <algorithm>

#include "layout/core/PictureHeader.h"
#include "layout/core/PictureOutline.h"

namespace qn::pcx::text {
namespace {

// start + offset scaled from the viewport to the frame, held to a range no
// card comes near (a stored viewport may be anything).
std::int32_t Along(std::int32_t start, std::int64_t offset, std::int32_t frameLength, std::int32_t viewLength)
{
    constexpr std::int64_t kLimit = 1000000000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(start + offset * frameLength / viewLength, -kLimit, kLimit));
}

// Where the whole displayed picture lands when the frame shows its viewport.
PcxRect WholePictureRect(const PictureView& view, const PcxRect& frame)
{
    const std::int32_t vx = view.viewport[0], vy = view.viewport[1], vw = view.viewport[2], vh = view.viewport[3];
    const std::int32_t fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    // With a picture 1000 wide, a viewport at x 200 that is 500 wide, and a frame from 0 to 100,
    // the picture runs from -40 to 160. Along divides by the viewport's size, so callers must
    // first check that it is positive.
    return {Along(frame.left, -std::int64_t{vx}, fw, vw), Along(frame.top, -std::int64_t{vy}, fh, vh),
            Along(frame.left, std::int64_t{view.width} - vx, fw, vw),
            Along(frame.top, std::int64_t{view.height} - vy, fh, vh)};
}

ImageItem* PictureItem(DisplayList& out, int areaIndex)
{
    for (ImageItem& image : out.images)
        if (image.areaIndex == areaIndex && image.source == ImageSource::FramePicture)
            return &image;
    return nullptr;
}

}  // namespace

void AddPhotoFrame(const PcxAreaRecord& record, const PhotoFrame& frame, const Picture* picture,
                   const PictureView* view, int areaIndex, DisplayList& out)
{
    const std::int32_t word = record.photoFrameCutout;
    // Points into out.images, so it must not be used after the push_back below, which may move the
    // items.
    ImageItem* item = PictureItem(out, areaIndex);
    if (item && CutoutOf(word) == Cutout::Mask && frame.mask) {
        item->cutout.mode = 1;
        item->cutout.rect = record.rect;
    } else if (item && CutoutOf(word) == Cutout::Outline && picture && view && view->viewport[2] > 0 &&
               view->viewport[3] > 0) {
        PictureOutline outline;
        // An outline that cannot be read leaves the item's cutout as it was.
        if (ReadPictureOutline(picture->bytes, outline)) {
            item->cutout.mode = 2;
            item->cutout.rect = WholePictureRect(*view, record.rect);
            item->cutout.shapes = PlaceOutline(outline, view->rotation, view->mirror, item->cutout.rect);
        }
    }
    PictureHeader header;
    if (!PhotoFrameOn(word) || !frame.frame || !ReadPictureHeader(frame.frame->bytes, header))
        return;
    ImageItem over;
    over.areaIndex = areaIndex;
    over.source = ImageSource::PhotoFrame;
    over.dest = record.rect;
    over.viewport[2] = PictureUnits(header.width, header.dpiX);
    over.viewport[3] = PictureUnits(header.height, header.dpiY);
    out.images.push_back(over);
}

}  // namespace qn::pcx::text
