#include "layout/text/FrameDecoration.h"

#include <algorithm>
#include <iterator>

namespace qn::pcx::text {
namespace {

constexpr std::uint32_t kTextFollowsDecoration = 0x4;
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
    box.tailSide = std::clamp(r.balloonTailSide, 0, 3);
    box.tailPosition = std::clamp(r.balloonTailDirection, 0, 2);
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

PcxRect TextRectOf(const PcxAreaRecord& r)
{
    const PcxRect& f = r.rect;
    if (!r.decorationOn || !(r.flags & kTextFollowsDecoration)) {
        PcxRect inner{f.left + r.margins.left, f.top + r.margins.top, f.right - r.margins.right,
                      f.bottom - r.margins.bottom};
        inner.right = std::max(inner.right, inner.left);
        inner.bottom = std::max(inner.bottom, inner.top);
        return inner;
    }
    // Per mille of the frame's width and height left to the text: a triangle
    // holds half of each; the round shapes and the diamond give their box.
    const std::int32_t keep = r.decorationShape == 4 ? 500 : 1000;
    const std::int32_t w = f.right - f.left, h = f.bottom - f.top;
    const std::int32_t line = DecorationLineWidth(r.decorationThickness);
    const std::int32_t dx = static_cast<std::int32_t>(static_cast<std::int64_t>(w) * (1000 - keep) / 2000) + line;
    std::int32_t dy = static_cast<std::int32_t>(static_cast<std::int64_t>(h) * (1000 - keep) / 2000) + line;
    PcxRect inner{f.left + dx, f.top + dy, f.right - dx, f.bottom - dy};
    // A triangle's room lies in its wider half, away from its point.
    if (r.decorationShape == 4) {
        const std::int32_t side = std::clamp(r.balloonTailSide, 0, 3);
        const std::int32_t sx = side == 0 ? w / 4 : side == 2 ? -w / 4 : 0;
        const std::int32_t sy = side == 1 ? h / 4 : side == 3 ? -h / 4 : 0;
        inner = {inner.left + sx, inner.top + sy, inner.right + sx, inner.bottom + sy};
    }
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    return inner;
}

std::int32_t TextShapeOf(const PcxAreaRecord& r)
{
    const bool follows = r.decorationOn && (r.flags & kTextFollowsDecoration);
    return follows && r.decorationShape >= 1 && r.decorationShape <= 3 ? r.decorationShape : 0;
}

}  // namespace qn::pcx::text
