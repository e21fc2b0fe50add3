#pragma once
// The outline of a picture: the ellipses, polygons and Bezier paths a
// metafile draws. A picture frame can be cut out along it, and the program
// reads it as the picture's metadata record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/core/DisplayList.h"
#include "layout/core/PcxRecords.h"

// The metadata record as the program reads it: the shapes' bounds at byte
// 52, the shape records at 80 and their count at 86 (32-bit build). A shape
// record is an int32 kind, an int32 payload size and the payload; the next
// record starts 8 + size (rounded down to 4) bytes further. An ellipse's
// payload is eight int32 (box left, top, right, bottom, then 0, bottom, 0,
// height); a polygon's or Bezier path's is the point count, an int32 0 and a
// pointer to the x, y pairs.
struct PcxMetaData {
    std::uint8_t reserved[52];
    std::int32_t boundsLeft;
    std::int32_t boundsTop;
    std::int32_t boundsRight;
    std::int32_t boundsBottom;
    std::uint8_t reserved2[12];
    const void* shapes;
    std::uint16_t reserved3;
    std::uint16_t shapeCount;
};
#if defined(__i386__)
static_assert(offsetof(PcxMetaData, boundsLeft) == 52);
static_assert(offsetof(PcxMetaData, shapes) == 80);
static_assert(offsetof(PcxMetaData, shapeCount) == 86);
#endif

namespace qn::pcx {

inline constexpr std::int32_t kOutlinePolygon = 195;
inline constexpr std::int32_t kOutlineEllipse = 197;
inline constexpr std::int32_t kOutlineBezier = 198;

// Shapes in the picture's own coordinates, within bounds.
struct PictureOutline {
    PcxRect bounds{0, 0, 0, 0};
    std::vector<OutlineShape> shapes;
};

// The outline of an enhanced metafile (ellipses, polygons, Bezier paths);
// false for other pictures, a damaged metafile or one without such shapes.
bool ReadPictureOutline(std::span<const std::uint8_t> bytes, PictureOutline& out);

// The shapes placed on the page: the picture turned by rotation degrees
// clockwise, then mirrored (1 left-right, 2 up-down), then stretched over
// target (where the whole displayed picture lands).
std::vector<OutlineShape> PlaceOutline(const PictureOutline& outline, std::int32_t rotation, std::int32_t mirror,
                                       const PcxRect& target);

// The metadata record of an outline; the record points into this object.
class MetaDataRecord {
public:
    explicit MetaDataRecord(const PictureOutline& outline);
    MetaDataRecord(const MetaDataRecord&) = delete;
    MetaDataRecord& operator=(const MetaDataRecord&) = delete;
    const PcxMetaData* Record() const { return &record_; }

private:
    PcxMetaData record_{};
    std::vector<std::uint64_t> shapes_;  // 8-byte aligned shape records
    std::vector<std::vector<std::int32_t>> points_;
};

}  // namespace qn::pcx
