/*
 * Works out the letter paper's lengths and their ranges from the frame's character size and
 * percentage line spacing, and turns a gap typed as a length back into that percentage.
 */
#include "card/decoration/core/LetterPaperRows.h"

#include <algorithm>
#include <cstdlib>

namespace decoration {

namespace {
constexpr std::int32_t kOneMillimetre = 100;

std::int32_t Gap(const PcxAreaRecord& area) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(area.charSize) * area.lineSpacing / 100);
}
}  // namespace

std::int32_t LinePitch(const PcxAreaRecord& area) { return area.charSize + Gap(area); }

LengthRow ThicknessRow(const CFrameDecorationState& state) {
    return {state.letterPaper.width, kOneMillimetre, std::max(LinePitch(state.Area()), kOneMillimetre)};
}

LengthRow LineGapRow(const CFrameDecorationState& state, std::int32_t maxLineSpace) {
    const PcxAreaRecord& area = state.Area();
    const auto largest = static_cast<std::int32_t>(static_cast<std::int64_t>(area.charSize) * maxLineSpace / 100);
    return {Gap(area), 0, std::max<std::int32_t>(largest, 0)};
}

LengthRow ShiftRow(const CFrameDecorationState& state) {
    const std::int32_t reach = std::max(LinePitch(state.Area()), kOneMillimetre);
    return {state.letterPaper.position, -reach, reach};
}

bool TakeLineGap(PcxAreaRecord& area, std::int32_t gap) {
    if (area.charSize <= 0)
        return false;
    // MulDiv: the nearest whole percent, halves away from zero.
    const std::int64_t scaled = static_cast<std::int64_t>(gap) * 100;
    const std::int64_t half = area.charSize / 2;
    // Half the divisor is added with the sign of the value because integer division cuts toward
    // zero. With charSize 400 a gap of 150 is 37.5 percent: (15000 + 200) / 400 gives 38, which
    // Gap then shows as 152.
    area.lineSpacing = static_cast<std::int32_t>((scaled + (scaled < 0 ? -half : half)) / area.charSize);
    return true;
}

}  // namespace decoration
