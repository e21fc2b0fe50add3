/*
 * Turns the rectangle under the mouse into the one the tracker should show. The raw rectangle only
 * supplies the wanted lengths; for corners and sides, the position comes from the rectangle at the
 * start of the drag, so the opposite side cannot drift from one mouse move to the next. Lengths
 * are first raised to the minimum, then fitted to the proportions.
 */
#include "card/core/TrackedRect.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "card/core/RectMath.h"

int TrackMinimumDivisor(int pixels) {
    if (pixels >= 16)
        return 16;
    if (pixels >= 8)
        return 8;
    if (pixels >= 4)
        return 4;
    if (pixels >= 2)
        return 2;
    return 1;
}

namespace {

// One axis of the result: the dragged side moves, the opposite side of the
// start stays.
void PlaceFromFixedSide(std::int32_t& lo, std::int32_t& hi, std::int32_t startLo, std::int32_t startHi, int length,
                        bool lowSideMoves) {
    if (lowSideMoves) {
        lo = startHi - length;
        hi = startHi;
    } else {
        lo = startLo;
        hi = startLo + length;
    }
}

void CentreOn(std::int32_t& lo, std::int32_t& hi, std::int32_t startLo, std::int32_t startHi, int length) {
    // Both halves are whole-number divisions, and hi is built from lo, so the length stays exact
    // even when the centre is rounded.
    lo = (startLo + startHi) / 2 - length / 2;
    hi = lo + length;
}

}  // namespace

PcxRect CorrectTrackedRect(int hit, const PcxRect& rect, const PcxRect& start, const PcxSize& minimum,
                           const PcxSize& fullZoomSize, bool keep) {
    PcxRect r = rect;
    // A drag across the opposite side gives a negative width or height; only its size is used, so
    // the result does not flip over.
    const int w = std::abs(Width(rect)), h = std::abs(Height(rect));
    const int bigW = std::max(w, minimum.cx), bigH = std::max(h, minimum.cy);
    // Both serve as divisors below, so an empty start counts as 1.
    const int startW = std::max(1, Width(start)), startH = std::max(1, Height(start));
    if (hit >= 0 && hit <= 3) {
        const double w0 = fullZoomSize.cx > 0 ? fullZoomSize.cx : startW;
        const double h0 = fullZoomSize.cy > 0 ? fullZoomSize.cy : startH;
        // hw is the height that belongs to the width bigW, wh the width that belongs to the height
        // bigH.
        const int hw = RoundHalfUp(h0 * bigW / w0), wh = RoundHalfUp(w0 * bigH / h0);
        int nw = bigW, nh = hw;
        // The side that needs the larger rectangle leads: with proportions 200 by 100 and a drag
        // to 100 by 80, hw is 50, less than 80, so the result is 160 by 80.
        if (hw < bigH) {
            nw = wh;
            nh = bigH;
            if (wh < minimum.cx) {
                nw = bigW;
                nh = hw;
            }
        } else if (hw < minimum.cy) {
            nw = wh;
            nh = bigH;
        }
        // The corner opposite the dragged one stays.
        PlaceFromFixedSide(r.left, r.right, start.left, start.right, nw, hit == 0 || hit == 3);
        PlaceFromFixedSide(r.top, r.bottom, start.top, start.bottom, nh, hit == 0 || hit == 1);
        return r;
    }
    if (hit >= 4 && hit <= 7) {
        // Top and bottom drag the height, left and right the width; with keep
        // the other side follows the start's proportions about its centre.
        const bool height = hit == 4 || hit == 6;
        const bool lowSide = hit == 4 || hit == 7;
        if (height) {
            PlaceFromFixedSide(r.top, r.bottom, start.top, start.bottom, bigH, lowSide);
            // From a start of 300 by 200, a height of 100 gives a width of 150, centred on the
            // start's middle.
            if (keep)
                CentreOn(r.left, r.right, start.left, start.right, bigH * startW / startH);
        } else {
            PlaceFromFixedSide(r.left, r.right, start.left, start.right, bigW, lowSide);
            if (keep)
                CentreOn(r.top, r.bottom, start.top, start.bottom, bigW * startH / startW);
        }
    }
    return r;
}
