// The crop tracker's corrections beyond the basic cases: the smallest crop
// per bitmap size, corners that grow to keep proportions above the minimum,
// a kept-proportion side centred, and a move left alone.
#include <gtest/gtest.h>

#include "card/core/TrackedRect.h"

namespace {

// Checks two functions of the crop tracker on plain numbers. One gives the divisor for a bitmap
// side; the other takes the dragged rectangle, the one the drag began with, the minimum, the full
// size and the keep flag, and returns the corrected rectangle. The hit number tells which corner
// or side was dragged, and so which edges must stay put.
TEST(TrackedRect, MinimumDivisorFollowsTheBitmapSide) {
    // The divisor is the largest power of two not above the side, capped at 16, and a side of 0
    // still gives 1, so it can be divided by.
    const struct {
        int pixels, divisor;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {15, 8}, {16, 16}, {4000, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(TrackMinimumDivisor(c.pixels), c.divisor);
    }
}

TEST(TrackedRect, CornersSidesAndMoves) {
    // For the bottom-left corner the drag is 70 x 60 at 4:3; height 60 asks for width 80, the
    // larger candidate, so left becomes 50 - 80 = -30. Results may be negative, as nothing is
    // clipped to the picture here. With a full size of 0 x 0, the 40 x 30 start supplies the
    // proportions: width 80 gives height 60.
    struct Case {
        const char* what;
        int hit;
        PcxRect dragged, start;
        PcxSize minimum, full;
        bool keep;
        PcxRect expected;
    } const cases[] = {
        {"a flat 4:1 crop pushed below the minimum height grows to keep 4:1", 2, {0, 0, 12, 2}, {0, 0, 40, 10},
         {10, 10}, {4000, 1000}, false, {0, 0, 40, 10}},
        {"bottom-left corner: the top-right corner stays", 3, {-20, 10, 50, 70}, {10, 10, 50, 40}, {5, 4},
         {4000, 3000}, false, {-30, 10, 50, 70}},
        {"right side with keep: the height follows, centred", 5, {10, 10, 90, 40}, {10, 10, 50, 40}, {5, 4},
         {4000, 3000}, true, {10, -5, 90, 55}},
        {"bottom side without keep below the minimum: the top stays", 6, {10, 10, 50, 11}, {10, 10, 50, 40},
         {5, 4}, {4000, 3000}, false, {10, 10, 50, 14}},
        {"inside: the framework moves it, nothing corrected", 8, {30, 35, 70, 65}, {10, 10, 50, 40}, {5, 4},
         {4000, 3000}, true, {30, 35, 70, 65}},
        {"no owner size: the start rectangle gives the proportions", 2, {10, 10, 90, 20}, {10, 10, 50, 40},
         {5, 4}, {0, 0}, false, {10, 10, 90, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PcxRect r = CorrectTrackedRect(c.hit, c.dragged, c.start, c.minimum, c.full, c.keep);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

}  // namespace
