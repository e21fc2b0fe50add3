#include "layout/core/PhotoFrame.h"

#include <string>

#include "layout/core/FileBytes.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {
namespace {

// One picture of the two: wanted says whether the record shows it now.
std::uint32_t Take(const PcxWideBuffer& nameBuffer, bool wanted, std::shared_ptr<const Picture>& picture)
{
    const std::u16string name = TextOf(nameBuffer);
    if (name.empty()) {
        picture.reset();
        return kOk;
    }
    if (picture && picture->sourceName == name)
        return kOk;
    if (!wanted) {
        // A name the frame does not show yet: read when it is switched on.
        picture.reset();
        return kOk;
    }
    auto next = std::make_shared<Picture>();
    if (const std::uint32_t code = ReadPictureFile(PathOf(name), next->bytes))
        return code;
    next->sourceName = name;
    next->serverFile = name;
    picture = std::move(next);
    return kOk;
}

}  // namespace

bool PhotoFrame::operator==(const PhotoFrame& other) const
{
    return SamePicture(frame, other.frame) && SamePicture(mask, other.mask);
}

std::uint32_t TakePhotoFramePictures(const PcxAreaRecord& record, PhotoFrame& frame)
{
    PhotoFrame next = frame;
    if (const std::uint32_t code = Take(record.photoFrameFile, PhotoFrameOn(record.photoFrameCutout), next.frame))
        return code;
    if (const std::uint32_t code = Take(record.maskFile, CutoutOf(record.photoFrameCutout) == Cutout::Mask, next.mask))
        return code;
    frame = std::move(next);
    return kOk;
}

}  // namespace qn::pcx
