/*
 * Reads the barcode's code, post size and orientation from the frame's text, encodes the code into
 * bars and adds a black box for each. Positions are worked out in floating point and rounded only
 * when a box is made.
 */
#include "layout/text/BarcodeFrameLayout.h"

#include <cmath>

#include "cardcontrols/core/BarcodeControlState.h"
#include "cardcontrols/core/CustomerBarcodeBars.h"
#include "layout/core/RecordText.h"

namespace qn::pcx::text {

bool AddCustomerBarcode(const PcxAreaRecord& record, DisplayList& out)
{
    if (record.areaType != 8)
        return false;
    const auto state = ctl::ParseBarcodeDescriptor(TextView(record.frameText.text));
    if (!state)
        return false;
    const std::vector<ctl::Bar> bars = ctl::EncodeCustomerBarcode(state->code);
    if (bars.empty())
        return true;
    const ctl::BarGeometry geometry = ctl::BarGeometry::ForPostSize(state->postSize);
    const bool vertical = state->orientation == 1;
    const double along = geometry.TotalWidth(), across = geometry.longHeight;
    const double frameW = record.rect.right - record.rect.left, frameH = record.rect.bottom - record.rect.top;
    // Half the spare room goes to each side: a symbol 80 wide in a frame 100 wide starts 10 in.
    // One wider than the frame overhangs equally on both sides.
    const double left = record.rect.left + (frameW - (vertical ? across : along)) / 2;
    const double top = record.rect.top + (frameH - (vertical ? along : across)) / 2;
    // Each edge is rounded from its exact place, so rounding errors do not add up along the
    // symbol.
    const auto at = [](double v) { return static_cast<std::int32_t>(std::lround(v)); };
    // When vertical, a bar's top faces right: with across at 36, a bar reaching from 0 to 12
    // downwards takes 24 to 36 across.
    for (const ctl::BarRect& b : ctl::LayoutBars(bars, geometry)) {
        // Vertical: the symbol turned a quarter clockwise, its start at the top.
        const PcxRect rect = vertical ? PcxRect{at(left + across - b.bottom), at(top + b.left),
                                                at(left + across - b.top), at(top + b.right)}
                                      : PcxRect{at(left + b.left), at(top + b.top), at(left + b.right),
                                                at(top + b.bottom)};
        BoxItem box;
        box.rect = rect;
        box.filled = true;
        box.fillColor = 0x000000;
        box.role = BoxRole::Decoration;
        out.boxes.push_back(box);
    }
    return true;
}

}  // namespace qn::pcx::text
