/*
 * Converts between the margins stored in the record and the figures a margin field shows.
 * FrameMarginLimits gives the room for each side and TopLineAllowance the share the top line
 * takes. ShowMargin subtracts that share and TakeMargin adds it again, so both have to use the
 * same allowance for a value to survive the round trip.
 */
#include "card/decoration/core/FrameMargins.h"

#include <algorithm>

namespace decoration {
namespace {

// The margin of a side, writable where the record is.
template <typename Rect>
auto& MarginOf(Rect& margins, MarginSide side) {
    switch (side) {
    case kMarginLeft: return margins.left;
    case kMarginTop: return margins.top;
    case kMarginRight: return margins.right;
    default: return margins.bottom;
    }
}

bool HasTopLine(const CLetterPaperData& paper) { return paper.type != CLetterPaperData::None && paper.topLine; }

}  // namespace

// Each limit depends on the opposite margin, not on the side's own. With width 10000, left 500,
// right 1000 and charSize 400, the left margin may reach 10000 - 1000 - 400 = 8600 and the right
// one 9100. The room kept is at least 200, and a limit turns negative when the frame is too small.
MarginLimits FrameMarginLimits(const PcxAreaRecord& area) {
    const std::int32_t width = area.rect.right - area.rect.left, height = area.rect.bottom - area.rect.top;
    // The sender frame and a frame whose size is unknown keep a third of
    // the frame for the text.
    const bool third = area.areaType == 3 || area.charSize < 0;
    const std::int32_t roomX = std::max(third ? width / 3 : area.charSize, 200);
    const std::int32_t roomY = std::max(third ? height / 3 : area.charSize, 200);
    const PcxRect& m = area.margins;
    MarginLimits limits;
    limits.largest[kMarginLeft] = width - m.right - roomX;
    limits.largest[kMarginTop] = height - m.bottom - roomY;
    limits.largest[kMarginRight] = width - m.left - roomX;
    limits.largest[kMarginBottom] = height - m.top - roomY;
    return limits;
}

MarginSide LineStartSide(const PcxAreaRecord& area) { return area.writingDirection == 1 ? kMarginRight : kMarginTop; }

std::int32_t TopLineAllowance(const PcxAreaRecord& area, const CLetterPaperData& paper) {
    if (!HasTopLine(paper))
        return 0;
    std::int64_t allowance = static_cast<std::int64_t>(area.charSize) * area.lineSpacing / 100;
    if (paper.type == CLetterPaperData::Lines)
        allowance += paper.width / 2;
    const std::int32_t largest = FrameMarginLimits(area).largest[LineStartSide(area)];
    // The inner max keeps the upper bound from falling below 0, as clamp requires ordered bounds.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(allowance, 0, std::max(largest, 0)));
}

ShownMargin ShowMargin(const CFrameDecorationState& state, MarginSide side) {
    const PcxAreaRecord& area = state.Area();
    ShownMargin shown;
    shown.maximum = FrameMarginLimits(area).largest[side];
    shown.value = MarginOf(area.margins, side);
    if (side == LineStartSide(area) && HasTopLine(state.letterPaper)) {
        const std::int32_t allowance = TopLineAllowance(area, state.letterPaper);
        // A stored 900 with maximum 8600 and allowance 615 is shown as 285 with maximum 7985.
        shown.maximum -= allowance;
        shown.value -= allowance;
    }
    // Reached only when the frame itself is too small, since the allowance never exceeds a
    // non-negative limit. All three figures become equal, leaving the field a single value.
    if (shown.maximum < 0) {
        shown.minimum = shown.value = shown.maximum;
        return shown;
    }
    shown.value = std::clamp(shown.value, 0, shown.maximum);
    return shown;
}

void TakeMargin(CFrameDecorationState& state, MarginSide side, std::int32_t entered) {
    PcxAreaRecord& area = state.Area();
    const bool startOfLines = (side == kMarginRight && area.writingDirection == 1) ||
                              (side == kMarginTop && area.writingDirection == 2);
    if (startOfLines && HasTopLine(state.letterPaper)) {
        // The flag records whether a margin was entered besides the top line's room, so it must be
        // set before the allowance is added: 285 sets it and is stored as 900, while 0 clears it
        // and stores 615.
        area.flags = entered > 0 ? area.flags | kMarginsFlag : area.flags & ~kMarginsFlag;
        entered += TopLineAllowance(area, state.letterPaper);
    }
    MarginOf(area.margins, side) = entered;
}

}  // namespace decoration
