#include "layout/text/FrameDecoration.h"

#include <algorithm>
#include <iterator>

namespace qn::pcx::text {
namespace {

constexpr std::uint32_t kNoDecorationWhenEmpty = 0x400;
constexpr std::int32_t kShadowOffset = 100;

}  // namespace

std::int32_t DecorationLineWidth(std::int32_t thickness)
{
    static constexpr std::int32_t kWidths[] = {10, 25, 50, 100, 150};
    return kWidths[std::clamp<std::int32_t>(thickness, 0, static_cast<std::int32_t>(std::size(kWidths)) - 1)];
}

void AddFrameDecoration(const PcxAreaRecord& r, bool frameIsEmpty, DisplayList& out)
{
    if (!r.decorationOn || (frameIsEmpty && (r.flags & kNoDecorationWhenEmpty)))
        return;
    BoxItem box;
    box.rect = r.rect;
    box.shape = r.decorationShape;
    box.corner = r.decorationCorner;
    box.role = BoxRole::Decoration;
    if (r.decorationShadowOn) {
        BoxItem shadow = box;
        shadow.rect = {r.rect.left + kShadowOffset, r.rect.top + kShadowOffset, r.rect.right + kShadowOffset,
                       r.rect.bottom + kShadowOffset};
        shadow.filled = true;
        shadow.fillColor = r.decorationShadowColor;
        out.boxes.push_back(shadow);
    }
    box.lineWidth = r.decorationOutlineOn || !r.decorationFillOn ? DecorationLineWidth(r.decorationThickness) : 0;
    box.lineColor = r.decorationLineColor;
    box.filled = r.decorationFillOn != 0;
    box.fillColor = r.decorationFillColor;
    out.boxes.push_back(box);
}

}  // namespace qn::pcx::text
