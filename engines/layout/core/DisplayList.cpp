/*
 * Answers geometric questions about a finished layout: the box around one run or all text, whether
 * a page point survives a shape clip, and which runs show an element. TextBounds joins the boxes
 * of GlyphRun::Bounds and passes over empty runs, whose zero box would stretch the result to the
 * page origin. Nothing here moves a glyph.
 */
#include "layout/core/DisplayList.h"

#include <algorithm>
#include <climits>

namespace qn::pcx {

PcxRect GlyphRun::Bounds() const
{
    if (glyphs.empty())
        return {0, 0, 0, 0};
    // Starts inside out so the first glyph sets all four sides; without the empty check above,
    // these extremes would be returned.
    PcxRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Glyph& g : glyphs) {
        r.left = std::min(r.left, g.x);
        r.top = std::min(r.top, g.y);
        r.right = std::max(r.right, g.x + g.width);
        r.bottom = std::max(r.bottom, g.y + g.height);
    }
    return r;
}

// On false, out keeps whatever the caller had in it.
bool DisplayList::TextBounds(PcxRect& out) const
{
    bool found = false;
    for (const GlyphRun& run : runs) {
        if (run.glyphs.empty())
            continue;
        const PcxRect r = run.Bounds();
        out = found ? PcxRect{std::min(out.left, r.left), std::min(out.top, r.top), std::max(out.right, r.right),
                              std::max(out.bottom, r.bottom)}
                    : r;
        found = true;
    }
    return found;
}

bool ShapeClip::Contains(std::int32_t x, std::int32_t y) const
{
    if (shape <= 0)
        return true;
    const std::int64_t w = std::int64_t{rect.right} - rect.left, h = std::int64_t{rect.bottom} - rect.top;
    // Edges count as inside; a rect without area keeps nothing.
    if (w <= 0 || h <= 0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)
        return false;
    // Doubled offsets from the centre keep odd sizes exact.
    const std::int64_t dx = 2 * std::int64_t{x} - rect.left - rect.right;
    const std::int64_t dy = 2 * std::int64_t{y} - rect.top - rect.bottom;
    switch (shape) {
    case 1: {
        // Offsets are doubled, so the shorter side stands for the radius: in a 100 x 60 rect a
        // point 30 from the centre gives 60 * 60 <= 60 * 60 and is kept.
        const std::int64_t d = std::min(w, h);
        return dx * dx + dy * dy <= d * d;
    }
    case 2: {
        const double ex = static_cast<double>(dx) / static_cast<double>(w);
        const double ey = static_cast<double>(dy) / static_cast<double>(h);
        return ex * ex + ey * ey <= 1.0;
    }
    case 3:
        // |dx| / w + |dy| / h <= 1, multiplied by w * h to stay in integers.
        return (dx < 0 ? -dx : dx) * h + (dy < 0 ? -dy : dy) * w <= w * h;
    case 4: {
        // The point on tailSide, the base along the opposite side.
        const std::int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
        const std::int32_t at = std::clamp(tailPosition, 0, 2);
        const std::int64_t alongX = l + (r - l) * at / 2, alongY = t + (b - t) * at / 2;
        std::int64_t px, py, ax, ay, bx, by;
        switch (std::clamp(tailSide, 0, 3)) {
        case 0: px = l, py = alongY, ax = r, ay = t, bx = r, by = b; break;
        case 2: px = r, py = alongY, ax = l, ay = t, bx = l, by = b; break;
        case 3: px = alongX, py = b, ax = l, ay = t, bx = r, by = t; break;
        default: px = alongX, py = t, ax = l, ay = b, bx = r, by = b; break;
        }
        auto side = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            return (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
        };
        const std::int64_t s1 = side(px, py, ax, ay), s2 = side(ax, ay, bx, by), s3 = side(bx, by, px, py);
        // The corners run clockwise for some sides and anticlockwise for others, so either common
        // sign means inside; zero is on an edge.
        return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    }
    default:
        return true;  // the balloon's body
    }
}

void DisplayList::Clear()
{
    runs.clear();
    lines.clear();
    boxes.clear();
    images.clear();
    gradients.clear();
    rotation = pivotX = pivotY = 0;
}

// The pointers lead into runs and dangle once it grows or is cleared.
std::vector<const GlyphRun*> DisplayList::RunsOf(std::int32_t kind, std::int32_t index) const
{
    std::vector<const GlyphRun*> found;
    for (const GlyphRun& run : runs)
        if (run.elementKind == kind && run.elementIndex == index)
            found.push_back(&run);
    return found;
}

}  // namespace qn::pcx
