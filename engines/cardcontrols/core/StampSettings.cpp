#include "cardcontrols/core/StampSettings.h"

#include <algorithm>
#include <cstdlib>

#include "cardcontrols/core/ScaledValue.h"

namespace qn::ctl {

std::int32_t StampStyleOf(std::int32_t corner, bool innerLines)
{
    const std::int32_t base = corner == 1 || corner == 2 ? corner + 1 : 1;
    return innerLines ? base : base + 3;
}

std::int32_t CornerOfStampStyle(std::int32_t style)
{
    return style >= 1 && style <= 6 ? (style - 1) % 3 : 0;
}

bool StampStyleHasInnerLines(std::int32_t style) { return style < 4; }

SlotPaddings StampPaddings(const StampSettings& settings)
{
    SlotPaddings paddings{};
    const std::int32_t line = settings.lineWidth;
    for (std::size_t i = 0; i < kStampSlots; ++i) {
        const int row = kStampSlotPlaces[i].row;
        // The largest text of the row sets its margins.
        std::int32_t size = 0;
        bool earlierText = false;
        for (std::size_t j = 0; j < kStampSlots; ++j) {
            if (kStampSlotPlaces[j].row != row || settings.slots[j].text.empty())
                continue;
            size = std::max(size, settings.slots[j].charSize);
            earlierText = earlierText || j < i;
        }
        const std::int32_t near = line + ScaledValue(size, 10, 100);
        const std::int32_t far = line + ScaledValue(size, 30, 100);
        const std::int32_t gap = earlierText ? 0 : near;
        const std::int32_t x = settings.slots[i].charAlign == 3 ? size : far;
        const bool upright = settings.direction == 0;
        switch (row) {
        case 0:
            paddings[i] = upright ? std::array{near, near, near, near} : std::array{far, near, far, near};
            break;
        case 2:
            paddings[i] = upright ? std::array{near, x, gap, far} : std::array{x, gap, x, near};
            break;
        default:
            paddings[i] = upright ? std::array{near, far, gap, far} : std::array{far, gap, far, near};
            break;
        }
    }
    return paddings;
}

std::int32_t StampScaleFactor(std::int32_t newWidth, std::int32_t newHeight, std::int32_t controlWidth,
                              std::int32_t controlHeight)
{
    const std::int32_t sx = ScaledValue(1000, newWidth, controlWidth);
    const std::int32_t sy = ScaledValue(1000, newHeight, controlHeight);
    return std::abs(std::int64_t{sx}) >= std::abs(std::int64_t{sy}) ? sx : sy;
}

void ScaleStampText(StampSettings& settings, std::int32_t factor)
{
    for (StampSlot& slot : settings.slots) {
        slot.charSize = ScaledValue(slot.charSize, factor, 1000);
        slot.charSpace = ScaledValue(slot.charSpace, factor, 1000);
    }
}

std::int32_t StampLineWidthOfChoice(int choice)
{
    switch (choice) {
    case 1: return 30;
    case 2: return 50;
    case 3: return 70;
    case 4: return 90;
    case 5: return 0;
    default: return 10;
    }
}

int StampChoiceOfLineWidth(std::int32_t width)
{
    switch (width) {
    case 0: return 5;
    case 30: return 1;
    case 50: return 2;
    case 70: return 3;
    case 90: return 4;
    default: return 0;
    }
}

}  // namespace qn::ctl
