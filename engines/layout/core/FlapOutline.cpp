#include "layout/core/FlapOutline.h"

#include <algorithm>
#include <utility>

namespace qn::pcx {

namespace {

constexpr std::int32_t kSenderSideMode = 4;

// Left and right change places; top and bottom stay.
std::int32_t MirroredSideWord(std::int32_t word) { return word == 0 ? 2 : word == 2 ? 0 : word; }

}  // namespace

FlapSide FlapSideOnCard(std::int32_t sideWord, bool senderSide)
{
    return static_cast<FlapSide>(senderSide ? sideWord : MirroredSideWord(sideWord));
}

std::optional<FlapOutline> EnvelopeFlapOutline(const PcxDocumentData& record, bool envelopePaper)
{
    if (!envelopePaper || record.side != 0 || record.pageShift <= 0 || record.pageShiftSide < 0 ||
        record.pageShiftSide > 3)
        return std::nullopt;
    std::int32_t w = record.paperRect.right, h = record.paperRect.bottom;
    if (record.paperOrientation)
        std::swap(w, h);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    FlapOutline flap;
    flap.side = FlapSideOnCard(record.pageShiftSide, record.senderMode == kSenderSideMode);
    flap.length = record.pageShift;
    const bool across = flap.side == FlapSide::kTop || flap.side == FlapSide::kBottom;
    const std::int32_t edge = across ? w : h;
    // The sides slope in at 45 degrees; a flap longer than half its edge ends in a point.
    const std::int32_t taper = std::min(flap.length, edge / 2);
    const std::int32_t l = flap.length;
    switch (flap.side) {
    case FlapSide::kTop: flap.corners = {{{0, 0}, {w, 0}, {w - taper, -l}, {taper, -l}}}; break;
    case FlapSide::kBottom: flap.corners = {{{0, h}, {w, h}, {w - taper, h + l}, {taper, h + l}}}; break;
    case FlapSide::kLeft: flap.corners = {{{0, 0}, {0, h}, {-l, h - taper}, {-l, taper}}}; break;
    case FlapSide::kRight: flap.corners = {{{w, 0}, {w, h}, {w + l, h - taper}, {w + l, taper}}}; break;
    }
    return flap;
}

std::array<std::int32_t, 4> FlapReach(const std::optional<FlapOutline>& flap)
{
    std::array<std::int32_t, 4> reach{};
    if (flap)
        reach[static_cast<std::size_t>(flap->side)] = flap->length;
    return reach;
}

}  // namespace qn::pcx
