/*
 * Works out where a frame and its copies go, without touching a card. PlanAutoLayout rejects a
 * frame that does not fit, counts how many fit each way, places the source and then steps from it
 * by frame size plus gap. Rectangles are built from the frame's own width and height, so no copy
 * changes size.
 */
#include "card/message/picture/AutoLayoutPlan.h"

#include <algorithm>

namespace {

int Width(const PcxRect& r) { return r.right - r.left; }
int Height(const PcxRect& r) { return r.bottom - r.top; }

// A row needs only the width and a column only the height. Refusing empty frames here also keeps
// the divisions in PlanAutoLayout from dividing by zero.
bool Fits(int type, int w, int h, const PcxRect& target) {
    if (w <= 0 || h <= 0)
        return false;
    const bool across = Width(target) >= w;
    const bool down = Height(target) >= h;
    if (type == kLayoutRow)
        return across;
    if (type == kLayoutColumn)
        return down;
    return across && down;
}

// Rounded down, also below 0: a diagonal's overlap (a negative gap) rounded
// toward 0 would push the last copies past the paper's edge.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

void MoveTo(PcxRect& r, int left, int top) {
    const int w = Width(r);
    const int h = Height(r);
    r = PcxRect{left, top, left + w, top + h};
}

// A direction with room for just one frame is centred. Otherwise the frame goes to the starting
// edge, except that a row keeps its top and a column its left.
PcxRect PositionSource(int type, PcxRect frame, const PcxRect& target, int nx, int ny) {
    const int w = Width(frame);
    int left = frame.left;
    int top = frame.top;
    if (type == kLayoutColumn || nx == 1) {
        if (nx == 1)
            left += (target.left + target.right) / 2 - (frame.left + frame.right) / 2;
    } else if (type == kLayoutDiagonalLeft) {
        left = target.right - w;
    } else {
        left = target.left;
    }
    if (ny == 1)
        top += (target.top + target.bottom) / 2 - (frame.top + frame.bottom) / 2;
    else if (type != kLayoutRow)
        top = target.top;
    MoveTo(frame, left, top);
    return frame;
}

}  // namespace

AutoLayoutPlan PlanAutoLayout(int type, const PcxRect& frame, const PcxRect& target) {
    AutoLayoutPlan plan;
    const int w = Width(frame);
    const int h = Height(frame);
    if (!Fits(type, w, h, target))
        return plan;
    plan.fits = true;
    int nx = Width(target) / w;
    int ny = Height(target) / h;
    // A diagonal runs from corner to corner: the copies overlap in the
    // tighter direction.
    if (type == kLayoutDiagonalDown || type == kLayoutDiagonalLeft)
        nx = ny = std::max(nx, ny);
    plan.source = PositionSource(type, frame, target, nx, ny);

    int m = type == kLayoutColumn ? 1 : nx;
    int n = type == kLayoutRow ? 1 : ny;
    if ((type == kLayoutRow && m == 1) || (type == kLayoutColumn && n == 1) || (m == 1 && n == 1)) {
        plan.progressTotal = 1;
        return plan;
    }
    // With a single column or row the way back round the edge would land on copies already placed.
    if (type == kLayoutEdge && m == 1)
        type = kLayoutColumn;
    else if (type == kLayoutEdge && n == 1)
        type = kLayoutRow;
    // For a target of 1000 by 500 and a frame of 300 by 300, a diagonal has m = n = 3: gx is 50
    // and gy is -200, so the tops are 0, 100 and 200 from the target's top and the last copy ends
    // at 500.
    const int gx = m > 1 ? FloorDiv(Width(target) - m * w, m - 1) : 0;
    const int gy = n > 1 ? FloorDiv(Height(target) - n * h, n - 1) : 0;
    plan.progressTotal = type == kLayoutEdge ? 2 * m + 2 * n - 4 : type == kLayoutColumn ? n : m;

    const int l0 = plan.source.left;
    const int t0 = plan.source.top;
    auto add = [&](int left, int top) { plan.copies.push_back(PcxRect{left, top, left + w, top + h}); };
    if (type == kLayoutColumn) {
        for (int i = 1; i < n; ++i)
            add(l0, t0 + i * (h + gy));
    } else if (type == kLayoutEdge) {
        // Each side goes on from where the previous one ended. The last makes n - 2 copies,
        // stopping short of the source: 3 by 3 gives 2 + 2 + 2 + 1 = 7 copies, 8 steps with the
        // source.
        int left = l0;
        int top = t0;
        const struct {
            int count, dx, dy;
        } sides[] = {{m - 1, w + gx, 0}, {n - 1, 0, h + gy}, {m - 1, -(w + gx), 0}, {n - 2, 0, -(h + gy)}};
        for (const auto& side : sides)
            for (int i = 0; i < side.count; ++i) {
                left += side.dx;
                top += side.dy;
                add(left, top);
            }
    } else {
        const int step = type == kLayoutDiagonalLeft ? -(w + gx) : w + gx;
        for (int i = 1; i < m; ++i)
            add(l0 + i * step, n < 2 ? t0 : t0 + i * (h + gy));
    }
    return plan;
}
