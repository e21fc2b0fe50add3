#pragma once
// The arithmetic of a view that scrolls content larger than its window:
// default page and line steps, which bars are needed with what range and
// page, and where a scroll-bar code moves a position. Device pixels throughout.

struct ScrollExtent {
    int cx = 0;
    int cy = 0;
    bool operator==(const ScrollExtent&) const = default;
};

struct ScrollSteps {
    ScrollExtent page;
    ScrollExtent line;
};

// A page of 0 is a tenth of the total, a line of 0 a tenth of the page.
ScrollSteps DefaultScrollSteps(ScrollExtent total, ScrollExtent page, ScrollExtent line);

struct ScrollBarsInput {
    ScrollExtent client;    // now, without the bars the window shows
    bool hasHorizontal = false;  // the window shows that bar now
    bool hasVertical = false;
    int verticalBarWidth = 0;
    int horizontalBarHeight = 0;
    ScrollExtent total;
    ScrollExtent position;
};

struct ScrollBarsPlan {
    // false: the window is too small for bars; hide both and change nothing else.
    bool fits = true;
    bool horizontal = false;
    bool vertical = false;
    ScrollExtent position;  // clamped into the ranges
    ScrollExtent limit;     // the largest position on each axis
    ScrollExtent page;      // the visible part on each axis
};

ScrollBarsPlan PlanScrollBars(const ScrollBarsInput& in);

// Scroll-bar codes: 0 line up, 1 line down, 2 page up, 3 page down,
// 5 thumb, 6 top, 7 bottom. Other codes leave the position.
int ScrollPositionAfter(int code, int position, int line, int page, int thumb, int limit);

// How much a frame must grow (negative: shrink) for its view to hold the
// total exactly; shrinkOnly never grows it.
ScrollExtent FitToTotalDelta(ScrollExtent total, ScrollExtent clientWithoutBars, bool shrinkOnly);
