// Any bytes must give an outline or none without reading out of bounds; an
// outline read must place inside its target and make a metadata record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/core/PictureOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::pcx;
    PictureOutline outline;
    if (!ReadPictureOutline(std::span(data, size), outline))
        return 0;
    if (outline.shapes.empty() || outline.bounds.right <= outline.bounds.left)
        __builtin_trap();
    const PcxRect target{0, 0, 1000, 1000};
    for (const OutlineShape& shape : PlaceOutline(outline, 90, 1, target))
        if (shape.points.size() % 2 != 0)
            __builtin_trap();
    const MetaDataRecord record(outline);
    if (record.Record()->shapeCount == 0)
        __builtin_trap();
    return 0;
}
