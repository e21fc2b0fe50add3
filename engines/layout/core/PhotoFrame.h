#pragma once
// A picture frame's photo frame (a picture laid over the frame's picture) and
// its cutout (the picture cut to a mask picture's shape or along its own
// outline). The area record's picture state word says which apply; the
// engine keeps the pictures the record names with the area.
#include <cstdint>
#include <memory>

#include "layout/core/PcxRecords.h"
#include "layout/core/Picture.h"

namespace qn::pcx {

struct PhotoFrame {
    std::shared_ptr<const Picture> frame;  // from the record's photoFrameFile
    std::shared_ptr<const Picture> mask;   // from its maskFile

    bool operator==(const PhotoFrame& other) const;
};

enum class Cutout : std::int32_t { None = 0, Mask = 1, Outline = 2 };

// The picture state word: above 2 the photo frame is on; modulo 3 the cutout.
inline bool PhotoFrameOn(std::int32_t word) { return word > 2; }
inline Cutout CutoutOf(std::int32_t word) { return word > 0 ? static_cast<Cutout>(word % 3) : Cutout::None; }

// Brings the stored pictures in line with the record: a picture is read when
// the record asks for it under a name it was not read from, kept while the
// name stays, dropped when the record no longer asks for it. On failure
// (0x01010884 for a file that cannot be read) frame is left as it was.
std::uint32_t TakePhotoFramePictures(const PcxAreaRecord& record, PhotoFrame& frame);

}  // namespace qn::pcx
