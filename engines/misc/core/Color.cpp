/*
 * Lightens a packed colour one channel at a time in integer arithmetic; 50 percent turns channel
 * 100 into 177.
 */
#include "misc/core/Color.h"

#include <algorithm>

namespace qn::misc {

ColorRef BlendTowardWhite(ColorRef color, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    auto blend = [p](std::uint8_t c) { return static_cast<std::uint8_t>(c + (255 - c) * p / 100); };
    return MakeColorRef(blend(RedOf(color)), blend(GreenOf(color)), blend(BlueOf(color)));
}

}  // namespace qn::misc
