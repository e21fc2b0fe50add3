#pragma once
// A card laid sideways (横置き) keeps its address side as on an upright card,
// turned a quarter clockwise: the upright top edge runs down the right-hand
// side of the page. Frames are laid out upright and the list is turned back.
#include <cstdint>

#include "layout/core/DisplayList.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx::text {

constexpr std::int32_t kSidewaysDirection = 3;

// The upright rectangle of a rectangle on the sideways page `pageWidth` wide,
// and back again.
PcxRect SidewaysToUpright(const PcxRect& r, std::int32_t pageWidth);
PcxRect UprightToSideways(const PcxRect& r, std::int32_t pageWidth);

// Turns a list laid out upright onto the sideways page; fails (false) when
// the list already carries a turn of its own.
bool TurnOntoSidewaysPage(DisplayList& list, std::int32_t pageWidth);

}  // namespace qn::pcx::text
