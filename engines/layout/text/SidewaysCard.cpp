#include "layout/text/SidewaysCard.h"

namespace qn::pcx::text {
namespace {

// The turn is about an integer pivot, so an odd width loses its last 0.01 mm.
std::int32_t Span(std::int32_t pageWidth) { return pageWidth / 2 * 2; }

}  // namespace

// Upright (x, y) lies at (pageWidth - y, x) on the sideways page.
PcxRect SidewaysToUpright(const PcxRect& r, std::int32_t pageWidth)
{
    const std::int32_t w = Span(pageWidth);
    return {r.top, w - r.right, r.bottom, w - r.left};
}

PcxRect UprightToSideways(const PcxRect& r, std::int32_t pageWidth)
{
    const std::int32_t w = Span(pageWidth);
    return {w - r.bottom, r.left, w - r.top, r.right};
}

bool TurnOntoSidewaysPage(DisplayList& list, std::int32_t pageWidth)
{
    if (list.rotation != 0)
        return false;
    // A quarter clockwise (270 anticlockwise) about (w/2, w/2) maps (x, y) to
    // (w - y, x).
    list.rotation = 270;
    list.pivotX = pageWidth / 2;
    list.pivotY = pageWidth / 2;
    return true;
}

}  // namespace qn::pcx::text
