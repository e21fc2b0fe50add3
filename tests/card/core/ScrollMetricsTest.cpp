// The scrolling view's arithmetic: default steps, which bars a total needs
// in a window, where the bar codes move, how far a frame must change to fit.
#include <gtest/gtest.h>

#include "card/core/ScrollMetrics.h"

namespace {

// These cases feed plain sizes to the scrolling functions and compare whole numbers, so no window
// is needed. Default steps come from the total, the bar plan turns window and total into bars,
// page, limit and a clamped position, and the bar codes then move a position within such a limit.
// The last test gives the size change that makes a frame match its total.
TEST(ScrollMetrics, StepsOfZeroTakeATenth) {
    // The arguments are total, page and line. With both steps zero, the page is 800 / 10 = 80 and
    // the line is a tenth of that page, 8.
    ScrollSteps s = DefaultScrollSteps({800, 600}, {}, {});
    EXPECT_EQ(s.page, (ScrollExtent{80, 60}));
    EXPECT_EQ(s.line, (ScrollExtent{8, 6}));
    // Given steps stay; a missing line is a tenth of the given page.
    s = DefaultScrollSteps({800, 600}, {200, 0}, {0, 5});
    // Each axis is filled in separately: the given 200 stays across, while the missing page down
    // becomes 600 / 10 = 60.
    EXPECT_EQ(s.page, (ScrollExtent{200, 60}));
    EXPECT_EQ(s.line, (ScrollExtent{20, 5}));
    // A total under ten pixels gives steps of 0 (the bar code then moves nothing).
    s = DefaultScrollSteps({9, 9}, {}, {});
    // Integer division: 9 / 10 is 0.
    EXPECT_EQ(s.page, (ScrollExtent{0, 0}));
}

TEST(ScrollMetrics, BarsAppearOnlyWhereTheTotalDoesNotFit) {
    constexpr int bar = 17;
    // The limit is the total minus the page left once the bars are placed. For 410 x 1000 in 400 x
    // 300, both bars leave 383 x 283, so the limits are 27 and 717 and position 900 is pulled back
    // to 717. A total 390 wide fits 400 at first, but the vertical bar leaves 383 and so forces
    // the horizontal bar too.
    struct Case {
        const char* what;
        ScrollExtent client;
        bool hasH, hasV;
        ScrollExtent total, position;
        bool h, v;
        ScrollExtent limit, page, clamped;
    } const cases[] = {
        {"smaller on both axes: no bars, positions 0", {400, 300}, false, false, {300, 200}, {50, 40},
         false, false, {0, 0}, {400, 300}, {0, 0}},
        {"wider only: the horizontal bar takes its height from below", {400, 300}, false, false, {1000, 200},
         {700, 50}, true, false, {600, 0}, {400, 283}, {600, 0}},
        {"a little wider and much higher: both, each narrowing the other", {400, 300}, false, false,
         {410, 1000}, {20, 900}, true, true, {27, 717}, {383, 283}, {20, 717}},
        {"narrower but the vertical bar makes it too wide after all", {400, 300}, false, false, {390, 1000},
         {3, 0}, true, true, {7, 717}, {383, 283}, {3, 0}},
        {"bars shown now give their room back", {383, 283}, true, true, {300, 200}, {50, 50}, false, false,
         {0, 0}, {400, 300}, {0, 0}},
        {"exactly the window: no bar", {400, 300}, false, false, {400, 300}, {0, 0}, false, false, {0, 0},
         {400, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollBarsInput in;
        in.client = c.client;
        // The client size excludes bars already showing, so the plan must add them back first: 383
        // + 17 = 400. Without that, content that fits the bare window could keep its bars.
        in.hasHorizontal = c.hasH;
        in.hasVertical = c.hasV;
        in.verticalBarWidth = bar;
        in.horizontalBarHeight = bar;
        in.total = c.total;
        in.position = c.position;
        const ScrollBarsPlan plan = PlanScrollBars(in);
        EXPECT_TRUE(plan.fits);
        EXPECT_EQ(plan.horizontal, c.h);
        EXPECT_EQ(plan.vertical, c.v);
        EXPECT_EQ(plan.limit, c.limit);
        EXPECT_EQ(plan.page, c.page);
        EXPECT_EQ(plan.position, c.clamped);
    }
}

// A window 10 wide cannot hold a bar 17 wide. The plan then reports fits as false, shows no bars
// and returns the position unclamped, so callers should check fits first.
TEST(ScrollMetrics, AWindowTooSmallForBarsChangesNothing) {
    ScrollBarsInput in;
    in.client = {10, 200};
    in.verticalBarWidth = 17;
    in.horizontalBarHeight = 17;
    in.total = {1000, 1000};
    in.position = {5, 6};
    const ScrollBarsPlan plan = PlanScrollBars(in);
    EXPECT_FALSE(plan.fits);
    EXPECT_FALSE(plan.horizontal);
    EXPECT_FALSE(plan.vertical);
    EXPECT_EQ(plan.position, (ScrollExtent{5, 6})) << "positions are left alone";
}

TEST(ScrollMetrics, BarCodesMoveWithinTheLimit) {
    const int line = 10, page = 100, limit = 500;
    // The thumb value counts for code 5 alone in these rows; code 4 is given 300 and still stays
    // at 250. Moves are clamped at both ends: 495 + 100 stops at 500, and 5 - 100 stops at 0.
    struct Case {
        const char* what;
        int code, position, thumb, expected;
    } const cases[] = {
        {"line up", 0, 250, 0, 240},
        {"line down", 1, 250, 0, 260},
        {"page up", 2, 250, 0, 150},
        {"page down", 3, 250, 0, 350},
        {"thumb", 5, 250, 321, 321},
        {"top", 6, 250, 0, 0},
        {"bottom goes to the limit, not beyond", 7, 250, 0, 500},
        {"page down near the end stops at the limit", 3, 495, 0, 500},
        {"page up near the start stops at 0", 2, 5, 0, 0},
        {"a thumb beyond the limit", 5, 0, 900, 500},
        {"end of scrolling leaves the axis", 8, 250, 0, 250},
        {"thumb released (4) leaves the axis", 4, 250, 300, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScrollPositionAfter(c.code, c.position, line, page, c.thumb, limit), c.expected);
    }
    // With a negative limit the lower bound of 0 wins, so going to the bottom does not give -20.
    EXPECT_EQ(ScrollPositionAfter(7, 0, line, page, 0, -20), 0) << "content smaller than the window";
}

TEST(ScrollMetrics, FittingTheFrameToTheTotal) {
    // The change is the first size minus the second on each axis: 500 - 600 = -100 and 400 - 300 =
    // 100. The flag turns growth into 0 but keeps shrinking.
    EXPECT_EQ(FitToTotalDelta({500, 400}, {600, 300}, false), (ScrollExtent{-100, 100}));
    EXPECT_EQ(FitToTotalDelta({500, 400}, {600, 300}, true), (ScrollExtent{-100, 0})) << "never grows";
    EXPECT_EQ(FitToTotalDelta({500, 400}, {500, 400}, false), (ScrollExtent{0, 0}));
}

}  // namespace
