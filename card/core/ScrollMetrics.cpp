/*
 * Works out scrolling as plain arithmetic on sizes passed in, with no state kept between calls.
 * The step defaults and the bar plan are computed separately; the plan's limit is the range that a
 * scroll code's new position is clamped to. The fitting function compares the total with a client
 * area measured without bars.
 */
#include "card/core/ScrollMetrics.h"

#include <algorithm>

ScrollSteps DefaultScrollSteps(ScrollExtent total, ScrollExtent page, ScrollExtent line) {
    // The page is settled before the line, because a missing line step is taken from the page: a
    // total of 1000 gives a page of 100 and a line of 10.
    if (page.cx == 0)
        page.cx = total.cx / 10;
    if (page.cy == 0)
        page.cy = total.cy / 10;
    if (line.cx == 0)
        line.cx = page.cx / 10;
    if (line.cy == 0)
        line.cy = page.cy / 10;
    return {page, line};
}

ScrollBarsPlan PlanScrollBars(const ScrollBarsInput& in) {
    ScrollBarsPlan plan;
    // Room taken by bars now on show is added back, so the plan does not depend on which bars
    // happen to be visible.
    const ScrollExtent usable{in.client.cx + (in.hasVertical ? in.verticalBarWidth : 0),
                              in.client.cy + (in.hasHorizontal ? in.horizontalBarHeight : 0)};
    if (in.verticalBarWidth >= usable.cx || in.horizontalBarHeight >= usable.cy) {
        plan.fits = false;
        plan.position = in.position;
        return plan;
    }
    int rangeX = in.total.cx - usable.cx;
    int rangeY = in.total.cy - usable.cy;
    plan.horizontal = rangeX > 0;
    if (plan.horizontal)
        rangeY += in.horizontalBarHeight;
    plan.vertical = rangeY > 0;
    if (plan.vertical) {
        rangeX += in.verticalBarWidth;
        // The vertical bar's room can make the horizontal bar needed after all.
        if (!plan.horizontal && rangeX > 0) {
            plan.horizontal = true;
            // With a client of 100 by 100, bars of 10 and a total of 95 by 150, the vertical bar
            // turns rangeX from -5 into 5, and the new horizontal bar raises rangeY from 50 to 60.
            rangeY += in.horizontalBarHeight;
        }
    }
    plan.limit = {plan.horizontal ? rangeX : 0, plan.vertical ? rangeY : 0};
    plan.position = {std::clamp(in.position.cx, 0, plan.limit.cx), std::clamp(in.position.cy, 0, plan.limit.cy)};
    plan.page = {usable.cx - (plan.vertical ? in.verticalBarWidth : 0),
                 usable.cy - (plan.horizontal ? in.horizontalBarHeight : 0)};
    return plan;
}

int ScrollPositionAfter(int code, int position, int line, int page, int thumb, int limit) {
    int next = position;
    switch (code) {
    case 0: next = position - line; break;
    case 1: next = position + line; break;
    case 2: next = position - page; break;
    case 3: next = position + page; break;
    case 5: next = thumb; break;
    case 6: next = 0; break;
    case 7: next = limit; break;
    default: return position;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(next, 0, std::max(0, limit));
}

ScrollExtent FitToTotalDelta(ScrollExtent total, ScrollExtent clientWithoutBars, bool shrinkOnly) {
    ScrollExtent delta{total.cx - clientWithoutBars.cx, total.cy - clientWithoutBars.cy};
    if (shrinkOnly) {
        delta.cx = std::min(0, delta.cx);
        delta.cy = std::min(0, delta.cy);
    }
    return delta;
}
