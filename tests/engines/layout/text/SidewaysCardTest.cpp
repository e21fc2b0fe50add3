// A card laid sideways: frames map between the sideways page and the upright
// card, and the turned list puts the postal boxes where the postal service
// expects them once the card is stood up again.
#include <gtest/gtest.h>

#include <algorithm>

#include "layout/text/PostalBoxes.h"
#include "layout/text/SidewaysCard.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

constexpr std::int32_t kPageWidth = 14800;  // 148 x 100 mm, laid sideways
constexpr std::int32_t kPageHeight = 10000;
constexpr std::int32_t kSidewaysTolerance = 10;     // 0.1 mm

struct Point {
    std::int32_t x, y;
};

// Where the drawing puts an upright point: the list's turn about its pivot,
// anticlockwise in page coordinates (y down).
Point Drawn(const DisplayList& list, std::int32_t x, std::int32_t y)
{
    const std::int32_t dx = x - list.pivotX, dy = y - list.pivotY;
    switch (((list.rotation % 360) + 360) % 360) {
    case 90: return {list.pivotX + dy, list.pivotY - dx};
    case 180: return {list.pivotX - dx, list.pivotY - dy};
    case 270: return {list.pivotX - dy, list.pivotY + dx};
    default: return {x, y};
    }
}

TEST(SidewaysCard, RectanglesMapBothWays)
{
    const PcxRect cases[] = {{0, 0, kPageWidth, kPageHeight}, {1200, 300, 5000, 4100}, {13000, 9000, 14800, 10000}};
    for (const PcxRect& r : cases) {
        const PcxRect upright = SidewaysToUpright(r, kPageWidth);
        EXPECT_EQ(upright.right - upright.left, r.bottom - r.top);
        EXPECT_EQ(upright.bottom - upright.top, r.right - r.left);
        EXPECT_TRUE(UprightToSideways(upright, kPageWidth) == r);
    }
    // The whole sideways page is the whole upright card.
    EXPECT_TRUE(SidewaysToUpright({0, 0, kPageWidth, kPageHeight}, kPageWidth) ==
                (PcxRect{0, 0, kPageHeight, kPageWidth}));
}

TEST(SidewaysCard, TurnedListDrawsWhereTheFramesMap)
{
    DisplayList list;
    ASSERT_TRUE(TurnOntoSidewaysPage(list, kPageWidth));
    const PcxRect upright{2000, 3000, 2570, 3800};
    const PcxRect sideways = UprightToSideways(upright, kPageWidth);
    const Point a = Drawn(list, upright.left, upright.top);
    const Point b = Drawn(list, upright.right, upright.bottom);
    EXPECT_EQ(std::min(a.x, b.x), sideways.left);
    EXPECT_EQ(std::max(a.x, b.x), sideways.right);
    EXPECT_EQ(std::min(a.y, b.y), sideways.top);
    EXPECT_EQ(std::max(a.y, b.y), sideways.bottom);

    // A list that is turned already is not turned twice.
    EXPECT_FALSE(TurnOntoSidewaysPage(list, kPageWidth));
}

TEST(SidewaysCard, PostalBoxesKeepThePostalServiceDistances)
{
    DisplayList list;
    ASSERT_TRUE(TurnOntoSidewaysPage(list, kPageWidth));
    const auto boxes = PostalBoxRects(StandardAddresseeBoxes(kPageHeight), 7);
    ASSERT_EQ(boxes.size(), 7u);
    // Upright: 12 mm from the top, the last box 8 mm from the right. Sideways
    // the top edge is the right-hand edge and the right edge the bottom.
    const Point firstTopLeft = Drawn(list, boxes.front().left, boxes.front().top);
    EXPECT_NEAR(kPageWidth - firstTopLeft.x, 1200, kSidewaysTolerance);
    const Point lastTopRight = Drawn(list, boxes.back().right, boxes.back().top);
    EXPECT_NEAR(kPageHeight - lastTopRight.y, 800, kSidewaysTolerance);
}

}  // namespace
