/*
 * Works out the four corners of an envelope's flap in page units. The record gives the flap's side
 * and length, PaperSize the card's own size and CardOriginOnPage where the card sits on the page;
 * the tongue is then laid outwards from that card edge. There is no outline unless the paper is an
 * envelope and both shift and card size are positive.
 */
#include "layout/core/FlapOutline.h"

#include <algorithm>

#include "layout/core/PageExtent.h"

namespace qn::pcx {

std::optional<FlapOutline> EnvelopeFlapOutline(const PcxDocumentData& record, bool envelopePaper)
{
    // The cast to FlapSide and the switch below rely on the side word being 0 to 3.
    if (!envelopePaper || FrontPageShift(record) <= 0 || record.pageShiftSide < 0 || record.pageShiftSide > 3)
        return std::nullopt;
    const PageSize paper = PaperSize(record);
    if (paper.width <= 0 || paper.height <= 0)
        return std::nullopt;
    FlapOutline flap;
    flap.side = static_cast<FlapSide>(record.pageShiftSide);
    flap.length = record.pageShift;
    // On an edge of 10000, a flap of 3000 tapers by 3000 at both ends and leaves a tip 4000 wide;
    // one of 6000 tapers by 5000 and its two tip corners meet.
    const bool across = flap.side == FlapSide::kTop || flap.side == FlapSide::kBottom;
    // The sides slope in at 45 degrees; a flap longer than half its edge ends in a point.
    const std::int32_t taper = std::min(flap.length, (across ? paper.width : paper.height) / 2);
    const std::int32_t l = flap.length;
    // The card's corners on the page.
    const PageOffset at = CardOriginOnPage(record);
    const std::int32_t x0 = at.x, y0 = at.y, x1 = at.x + paper.width, y1 = at.y + paper.height;
    switch (flap.side) {
    case FlapSide::kTop: flap.corners = {{{x0, y0}, {x1, y0}, {x1 - taper, y0 - l}, {x0 + taper, y0 - l}}}; break;
    case FlapSide::kBottom: flap.corners = {{{x0, y1}, {x1, y1}, {x1 - taper, y1 + l}, {x0 + taper, y1 + l}}}; break;
    case FlapSide::kLeft: flap.corners = {{{x0, y0}, {x0, y1}, {x0 - l, y1 - taper}, {x0 - l, y0 + taper}}}; break;
    case FlapSide::kRight: flap.corners = {{{x1, y0}, {x1, y1}, {x1 + l, y1 - taper}, {x1 + l, y0 + taper}}}; break;
    }
    return flap;
}

}  // namespace qn::pcx
