#pragma once
// How a text frame's laid-out text sits in the frame, for the tests of the
// shipped designs: where the characters lie and how far they reach across.
#include <algorithm>

#include "layout/core/DisplayList.h"
#include "layout/core/PcxRecords.h"

namespace textfill {

// Where the list's characters lie (empty without text).
inline PcxRect Bounds(const qn::pcx::DisplayList& list) {
    if (list.runs.empty())
        return {};
    PcxRect text = list.runs.front().Bounds();
    for (const qn::pcx::GlyphRun& run : list.runs) {
        const PcxRect r = run.Bounds();
        text = {std::min(text.left, r.left), std::min(text.top, r.top), std::max(text.right, r.right),
                std::max(text.bottom, r.bottom)};
    }
    return text;
}

// The larger of the text's width and height as a share of the frame's: a
// greeting that fills its frame one way or the other comes near 1, a few
// small characters in a corner of a large frame stay far below.
inline double Fill(const PcxRect& frame, const qn::pcx::DisplayList& list) {
    const PcxRect text = Bounds(list);
    const double across = double(text.right - text.left) / std::max(1, frame.right - frame.left);
    const double down = double(text.bottom - text.top) / std::max(1, frame.bottom - frame.top);
    return std::max(across, down);
}

}  // namespace textfill
