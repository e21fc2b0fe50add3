#include "layout/core/BarcodeRanges.h"

#include <algorithm>
#include <utility>

namespace qn::pcx {
namespace {

constexpr std::int32_t kEdgeClearance = 1000;   // 10 mm
constexpr std::int32_t kCancellationHeight = 3500;  // the 70 x 35 mm area at the top left
constexpr std::int32_t kSideways = 3;  // the card laid sideways: the band runs down the right

}  // namespace

bool BarcodeRangeOf(const PcxDocumentData& d, BarcodeRange which, PcxRect& out)
{
    std::int32_t w = d.paperRect.right, h = d.paperRect.bottom;
    if (d.paperOrientation)
        std::swap(w, h);
    if (d.side != 0 || w <= 2 * kEdgeClearance || h <= 2 * kEdgeClearance)
        return false;
    if (which == BarcodeRange::Allowed)
        out = {kEdgeClearance, kEdgeClearance, w - kEdgeClearance, h - kEdgeClearance};
    else if (d.documentDirection == kSideways)
        out = {std::max(0, w - kCancellationHeight), 0, w, h};
    else
        // One rectangle for both: the boxes (12-20 mm) lie inside the cancellation band.
        out = {0, 0, w, std::min(kCancellationHeight, h)};
    return true;
}

}  // namespace qn::pcx
