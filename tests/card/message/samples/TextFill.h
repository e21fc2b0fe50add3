#pragma once
// How a text frame's laid-out text sits in the frame, for the tests of the
// shipped designs: where the characters lie and how far they reach across.
#include <algorithm>

#include "layout/core/DisplayList.h"
#include "layout/core/PcxRecords.h"

namespace textfill {

// Where the list's characters lie (empty without text).
inline PcxRect Bounds(const qn::pcx::DisplayList& list) {
    PcxRect text{};
    list.TextBounds(text);
    return text;
}

// The share of the frame the text reaches along its lines and across them:
// a greeting sized to its frame comes near 1 both ways, a few small lines
// at the top of a large frame stay far below across.
struct Fill {
    double along = 0, across = 0;
};

inline Fill FillOf(const PcxRect& frame, const qn::pcx::DisplayList& list, bool vertical) {
    const PcxRect text = Bounds(list);
    const double wide = double(text.right - text.left) / std::max(1, frame.right - frame.left);
    const double high = double(text.bottom - text.top) / std::max(1, frame.bottom - frame.top);
    return vertical ? Fill{high, wide} : Fill{wide, high};
}

}  // namespace textfill
