#pragma once
// The letter paper's lengths as its page and detail dialog show them, in
// 0.01 mm: the picture line's thickness, the gap between text lines (kept in
// the frame as a percentage of the character size) and the ruling's shift,
// each with the range the frame allows.
#include <cstdint>

#include "card/decoration/core/FrameDecorationState.h"

namespace decoration {

struct LengthRow {
    std::int32_t value = 0, minimum = 0, maximum = 0;
};

// The distance from one text line to the next: the character size and its gap.
std::int32_t LinePitch(const PcxAreaRecord& area);
// The thickness of the picture line: 1 mm up to the pitch (at least 1 mm).
LengthRow ThicknessRow(const CFrameDecorationState& state);
// The gap between lines: 0 up to maxLineSpace percent of the character size
// (what the engine allows the frame).
LengthRow LineGapRow(const CFrameDecorationState& state, std::int32_t maxLineSpace);
// The ruling's shift from its base position: up to a pitch either way (at least 1 mm).
LengthRow ShiftRow(const CFrameDecorationState& state);
// A gap typed in 0.01 mm into the frame's line spacing (percent of the
// character size, rounded); false, with nothing changed, while the frame
// has no character size.
bool TakeLineGap(PcxAreaRecord& area, std::int32_t gap);

}  // namespace decoration
