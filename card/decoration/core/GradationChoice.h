#pragma once
// A frame's gradation background as the gradation page shows and sets it:
// a pattern of the shared table (shape, angle, centre) and a course of
// colours from a start to an end colour through evenly spread inner colours.
#include <cstdint>
#include <vector>

#include "card/decoration/core/DecorationRecords.h"
#include "controls/color/core/Gradation.h"
#include "controls/color/core/TransitionColorTable.h"

namespace decoration {

// The pattern and the course become the background's gradation.
void PutGradation(const qn::color::CxqnGradation& pattern, const qn::color::CQxTransitionColorTable& course,
                  CFrameBackgroundData& background);
// The colours the page lists for a background: the start, the inner colours
// (as many as the record holds, at most the list's room) and the end.
std::vector<std::uint32_t> GradationColours(const CFrameBackgroundData& background, int listRoom);
// The 0-based cell of the table whose pattern is the background's gradation
// shape, -1 when the background is no gradation or the table lacks it.
int FindGradationPattern(const qn::color::CxqnGradationTable& table, const CFrameBackgroundData& background);

}  // namespace decoration
