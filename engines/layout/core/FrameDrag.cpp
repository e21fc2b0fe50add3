/*
 * Turns a pointer position into the part of a frame it takes, and a drag of that part into a new
 * rectangle. DraggedRect first works out the new width and height from the moved edges, then
 * applies the centre rule, the proportions and the minimum size in that order, and only then
 * places each axis. It starts from the rectangle at the start of the drag, so dx and dy are total
 * distances, not steps.
 */
#include "layout/core/FrameDrag.h"

#include <algorithm>
#include <cstdlib>

namespace qn::pcx {
namespace {

bool Near(std::int32_t a, std::int32_t b, std::int32_t grip) { return std::abs(a - b) <= grip; }

bool IsCorner(DragPart p)
{
    return p == DragPart::TopLeft || p == DragPart::TopRight || p == DragPart::BottomLeft ||
           p == DragPart::BottomRight;
}

}  // namespace

DragPart HitFrame(const PcxRect& f, std::int32_t x, std::int32_t y, std::int32_t grip)
{
    const std::int32_t cx = f.left + (f.right - f.left) / 2, cy = f.top + (f.bottom - f.top) / 2;
    struct Handle {
        std::int32_t x, y;
        DragPart part;
    };
    // Corners come first, so they win where handles overlap on a small frame.
    const Handle handles[] = {{f.left, f.top, DragPart::TopLeft},     {f.right, f.top, DragPart::TopRight},
                              {f.left, f.bottom, DragPart::BottomLeft}, {f.right, f.bottom, DragPart::BottomRight},
                              {cx, f.top, DragPart::Top},             {cx, f.bottom, DragPart::Bottom},
                              {f.left, cy, DragPart::Left},           {f.right, cy, DragPart::Right}};
    for (const Handle& h : handles)
        if (Near(x, h.x, grip) && Near(y, h.y, grip))
            return h.part;
    if (x >= f.left && x <= f.right && y >= f.top && y <= f.bottom)
        return DragPart::Move;
    return DragPart::None;
}

PcxRect DraggedRect(const PcxRect& s, DragPart part, std::int32_t dx, std::int32_t dy, DragKeys keys,
                    std::int32_t resizeType)
{
    if (part == DragPart::None)
        return s;
    if (part == DragPart::Move) {
        // Zeroes the shorter movement; on a tie the move stays horizontal.
        if (keys.shift)
            (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
        return {s.left + dx, s.top + dy, s.right + dx, s.bottom + dy};
    }
    const bool left = part == DragPart::Left || part == DragPart::TopLeft || part == DragPart::BottomLeft;
    const bool right = part == DragPart::Right || part == DragPart::TopRight || part == DragPart::BottomRight;
    const bool top = part == DragPart::Top || part == DragPart::TopLeft || part == DragPart::TopRight;
    const bool bottom = part == DragPart::Bottom || part == DragPart::BottomLeft || part == DragPart::BottomRight;
    // At least 1, because both are divisors below; 64 bits keep the products of two extents from
    // overflowing.
    const std::int64_t w0 = std::max(1, s.right - s.left), h0 = std::max(1, s.bottom - s.top);
    // The new extents from the moved edges.
    std::int64_t w = w0 + (right ? dx : left ? -dx : 0);
    std::int64_t h = h0 + (bottom ? dy : top ? -dy : 0);
    // Shift has no effect on a side under resize type 1.
    const bool aboutCentre = keys.shift && (IsCorner(part) || resizeType != 1);
    if (aboutCentre) {
        // The opposite edge moves as far the other way, so a drag of 200 adds 400.
        w = w0 + 2 * (w - w0);
        h = h0 + 2 * (h - h0);
    }
    const bool keepProportions = !keys.ctrl && (IsCorner(part) || resizeType == 1);
    if (keepProportions) {
        // The edge dragged further (relative to the size) leads.
        const bool sideways = !(top || bottom) || (!(left || right) ? false : std::abs(w - w0) * h0 >= std::abs(h - h0) * w0);
        // For a corner the larger relative change leads. From 4000 by 2000, dragging the bottom
        // right by (400, 300) compares 400 * 2000 with 300 * 4000, so the height leads: 2300 high
        // gives 4600 wide.
        if (sideways)
            h = w * h0 / w0;
        else
            w = h * w0 / h0;
    }
    // Applied last, so the minimum wins over the proportions. An edge dragged past its opposite
    // gives a small or negative extent, which ends here at 100 instead of turning the frame over.
    w = std::max<std::int64_t>(w, kMinFrameSize);
    h = std::max<std::int64_t>(h, kMinFrameSize);
    // One axis: the dragged edge moves (the opposite one stays), or, about
    // the centre or along a side with kept proportions, both about the middle.
    auto place = [](std::int32_t lo, std::int32_t hi, std::int64_t extent, bool loDragged, bool hiDragged,
                    bool centred, std::int32_t& outLo, std::int32_t& outHi) {
        // An axis without a dragged edge also takes the middle branch. If a side drag with kept
        // proportions turns a height of 2000 into 2200, a frame from 1000 to 3000 becomes 900 to
        // 3100; an unchanged extent gives back the same edges, odd sizes included.
        const std::int64_t middle = lo + (std::int64_t{hi} - lo) / 2;
        std::int64_t a = lo, b = hi;
        if (!centred && loDragged)
            a = hi - extent;
        else if (!centred && hiDragged)
            b = lo + extent;
        else
            a = middle - extent / 2, b = a + extent;
        outLo = static_cast<std::int32_t>(a);
        outHi = static_cast<std::int32_t>(b);
    };
    PcxRect r = s;
    place(s.left, s.right, w, left, right, aboutCentre, r.left, r.right);
    place(s.top, s.bottom, h, top, bottom, aboutCentre, r.top, r.bottom);
    return r;
}

std::int32_t DragHint(DragPart part, std::int32_t resizeType)
{
    if (part == DragPart::None)
        return 0;
    if (part == DragPart::Move)
        return 24;
    if (IsCorner(part))
        return 3;
    return resizeType == 1 ? 4 : 5;
}

}  // namespace qn::pcx
