#pragma once
// The inner margins of a frame as the margin dialog shows and takes them,
// in 0.01 mm: how far each may go (the frame less the opposite margin and
// room for one character), and the room a letter paper's line before the
// first text line takes at the start of the lines, which the user does not
// see as margin.
#include <cstdint>

#include "card/decoration/core/FrameDecorationState.h"

namespace decoration {

enum MarginSide : int { kMarginLeft = 0, kMarginTop = 1, kMarginRight = 2, kMarginBottom = 3 };

struct MarginLimits {
    std::int32_t largest[4] = {0, 0, 0, 0};  // by MarginSide
};

// The largest margins the frame allows with its other margins as they are.
MarginLimits FrameMarginLimits(const PcxAreaRecord& area);
// The part of the start margin that the letter paper's top line takes: the
// line pitch (plus half a ruled line's width), within that margin's largest.
std::int32_t TopLineAllowance(const PcxAreaRecord& area, const CLetterPaperData& paper);
// The margin at the start of the lines: the right one in vertical writing.
MarginSide LineStartSide(const PcxAreaRecord& area);

struct ShownMargin {
    std::int32_t value = 0, minimum = 0, maximum = 0;
};

// What the field of a side shows for the state.
ShownMargin ShowMargin(const CFrameDecorationState& state, MarginSide side);
// A value typed into the field of a side, stored into the state's record.
void TakeMargin(CFrameDecorationState& state, MarginSide side, std::int32_t entered);

}  // namespace decoration
