#include "layout/core/DisplayList.h"

#include <algorithm>
#include <climits>

namespace qn::pcx {

PcxRect GlyphRun::Bounds() const
{
    if (glyphs.empty())
        return {0, 0, 0, 0};
    PcxRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Glyph& g : glyphs) {
        r.left = std::min(r.left, g.x);
        r.top = std::min(r.top, g.y);
        r.right = std::max(r.right, g.x + g.width);
        r.bottom = std::max(r.bottom, g.y + g.height);
    }
    return r;
}

void DisplayList::Clear()
{
    runs.clear();
    lines.clear();
    boxes.clear();
    images.clear();
    gradients.clear();
    rotation = pivotX = pivotY = 0;
}

std::vector<const GlyphRun*> DisplayList::RunsOf(std::int32_t kind, std::int32_t index) const
{
    std::vector<const GlyphRun*> found;
    for (const GlyphRun& run : runs)
        if (run.elementKind == kind && run.elementIndex == index)
            found.push_back(&run);
    return found;
}

}  // namespace qn::pcx
