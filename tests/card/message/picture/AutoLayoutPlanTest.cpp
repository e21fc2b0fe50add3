// Where automatic layout puts a picture frame and its copies: the counts,
// the gaps, the diagonals that run corner to corner, the edge that goes
// round, and frames that do not fit.
#include <gtest/gtest.h>

#include <vector>

#include "card/message/picture/AutoLayoutPlan.h"

// Found by the comparisons of the vectors, which look in the global namespace.
static bool operator==(const PcxRect& a, const PcxRect& b) {
    // The edges are compared exactly, so the expected rectangles must also match the plan's
    // rounding.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest prints a value through this operator when a comparison fails; without it the message
// would show raw bytes.
static std::ostream& operator<<(std::ostream& out, const PcxRect& r) {
    return out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}

namespace {

// The rectangle of a w x h frame at (left, top).
PcxRect At(int left, int top, int w, int h) { return PcxRect{left, top, left + w, top + h}; }

// The expected figures come from simple division. A 30-wide frame goes three times into 100, and
// the 10 left over make two gaps of 5: x is 0, 35, 70. The diagonal takes the larger count, 5, and
// steps (300 - 100) / 4 = 50 across and (500 - 100) / 4 = 100 down. The edge has gaps of 50 / 3 =
// 16, rounded down, and 20 / 2 = 10, so its last column ends at 448 of 450. Going round 4 x 3
// places gives 2 * (4 + 3) - 4 = 10, one of them the source.
TEST(AutoLayoutPlan, PlacesTheFrameAndItsCopies) {
    const struct {
        const char* name;
        int type;
        PcxRect frame;
        PcxRect target;
        // Where the frame itself goes. It is moved as well: the first case shifts it from x 10 to
        // 0, while y stays 30 because more than one frame would fit down the paper.
        PcxRect source;
        // Compared in order, so the table also fixes the way the copies run: the edge goes right
        // along the top, down, back along the bottom and up the left side.
        std::vector<PcxRect> copies;
        // One step for the source and one for each copy, so a frame that stays alone still counts
        // 1.
        int progress;
    } cases[] = {
        {"a 40-wide frame in 100 makes two with a gap of 20", kLayoutRow, {10, 30, 50, 60}, {0, 0, 100, 200},
         At(0, 30, 40, 30), {At(60, 30, 40, 30)}, 2},
        {"a frame as wide as the paper makes no copy, centred", kLayoutRow, {5, 5, 105, 25}, {0, 0, 100, 100},
         At(0, 5, 100, 20), {}, 1},
        {"a row one frame high is centred vertically", kLayoutRow, {0, 0, 30, 80}, {0, 0, 100, 100},
         At(0, 10, 30, 80), {At(35, 10, 30, 80), At(70, 10, 30, 80)}, 3},
        {"a column keeps its x when two would fit across", kLayoutColumn, {20, 20, 60, 50}, {0, 0, 100, 100},
         At(20, 0, 40, 30), {At(20, 35, 40, 30), At(20, 70, 40, 30)}, 3},
        {"a column one frame wide is centred", kLayoutColumn, {0, 0, 80, 30}, {0, 0, 100, 100},
         At(10, 0, 80, 30), {At(10, 35, 80, 30), At(10, 70, 80, 30)}, 3},
        {"diagonal 3 across and 5 down runs corner to corner, overlapping across", kLayoutDiagonalDown,
         {40, 40, 140, 140}, {0, 0, 300, 500}, At(0, 0, 100, 100),
         {At(50, 100, 100, 100), At(100, 200, 100, 100), At(150, 300, 100, 100), At(200, 400, 100, 100)}, 5},
        {"the other diagonal starts at the top right", kLayoutDiagonalLeft, {40, 40, 140, 140}, {0, 0, 300, 500},
         At(200, 0, 100, 100),
         {At(150, 100, 100, 100), At(100, 200, 100, 100), At(50, 300, 100, 100), At(0, 400, 100, 100)}, 5},
        {"the edge with 4 across and 3 down makes 9 copies in 10 steps", kLayoutEdge, {50, 50, 150, 150},
         {0, 0, 450, 320}, At(0, 0, 100, 100),
         {At(116, 0, 100, 100), At(232, 0, 100, 100), At(348, 0, 100, 100), At(348, 110, 100, 100),
          At(348, 220, 100, 100), At(232, 220, 100, 100), At(116, 220, 100, 100), At(0, 220, 100, 100),
          At(0, 110, 100, 100)},
         10},
        {"an edge one frame high runs as a row", kLayoutEdge, {0, 0, 30, 80}, {0, 0, 100, 100},
         At(0, 10, 30, 80), {At(35, 10, 30, 80), At(70, 10, 30, 80)}, 3},
        {"an edge one frame wide runs as a column", kLayoutEdge, {0, 0, 80, 30}, {0, 0, 100, 100},
         At(10, 0, 80, 30), {At(10, 35, 80, 30), At(10, 70, 80, 30)}, 3},
        // A postcard of 100 x 148 mm (0.01 mm units) less 3 mm margins.
        {"a photo 30 x 20 mm across the printable area of a postcard", kLayoutRow, {2000, 6000, 5000, 8000},
         {300, 300, 9700, 14500}, At(300, 6000, 3000, 2000), {At(3500, 6000, 3000, 2000), At(6700, 6000, 3000, 2000)},
         3},
        {"a frame as large as the paper laid round the edge stays alone, centred", kLayoutEdge, {0, 0, 10000, 14800},
         {0, 0, 10000, 14800}, At(0, 0, 10000, 14800), {}, 1},
    };
    for (const auto& c : cases) {
        const AutoLayoutPlan plan = PlanAutoLayout(c.type, c.frame, c.target);
        EXPECT_TRUE(plan.fits) << c.name;
        EXPECT_EQ(plan.source, c.source) << c.name;
        EXPECT_EQ(plan.copies, c.copies) << c.name;
        EXPECT_EQ(plan.progressTotal, c.progress) << c.name;
    }
}

// A row needs only the width to fit and a column only the height, while the diagonals and the edge
// need both. On the 100 x 100 paper a 50 x 150 frame can therefore run as a row but not as a
// column. Frames with no width or height, or with their edges swapped, are refused.
TEST(AutoLayoutPlan, AFrameThatDoesNotFitMakesNoPlan) {
    const struct {
        const char* name;
        int type;
        PcxRect frame;
        bool fits;
    } cases[] = {
        {"row wider than the paper", kLayoutRow, {0, 0, 120, 50}, false},
        {"row taller than the paper still runs across", kLayoutRow, {0, 0, 50, 150}, true},
        {"column taller than the paper", kLayoutColumn, {0, 0, 50, 150}, false},
        {"column wider than the paper still runs down", kLayoutColumn, {0, 0, 120, 50}, true},
        {"diagonal needs both", kLayoutDiagonalDown, {0, 0, 50, 150}, false},
        {"edge needs both", kLayoutEdge, {0, 0, 120, 50}, false},
        {"a frame without width", kLayoutRow, {10, 10, 10, 50}, false},
        {"a frame without height", kLayoutColumn, {10, 10, 50, 10}, false},
        {"a frame turned inside out", kLayoutEdge, {50, 50, 10, 10}, false},
    };
    for (const auto& c : cases) {
        const AutoLayoutPlan plan = PlanAutoLayout(c.type, c.frame, PcxRect{0, 0, 100, 100});
        EXPECT_EQ(plan.fits, c.fits) << c.name;
        // A refused plan must also carry no copies, so that its list cannot be mistaken for places
        // to fill.
        if (!c.fits) {
            EXPECT_TRUE(plan.copies.empty()) << c.name;
        }
    }
}

TEST(AutoLayoutPlan, EveryCopyStaysOnThePaperAndKeepsTheFrameSize) {
    // Sizes of realistic photo frames on a postcard, every type.
    const PcxRect paper{0, 0, 10000, 14800};
    // The loop relies on the layout constants being consecutive numbers from kLayoutRow to
    // kLayoutEdge. A type numbered outside that range would not be covered here.
    for (int type = kLayoutRow; type <= kLayoutEdge; ++type)
        for (const auto& size : {PcxRect{0, 0, 3000, 2000}, PcxRect{0, 0, 2500, 3500}, PcxRect{0, 0, 1234, 987}}) {
            // The sizes start at 0, 0, so right and bottom are the width and height. The frame is
            // set off the corner to make the plan move it.
            const AutoLayoutPlan plan = PlanAutoLayout(type, PcxRect{700, 900, 700 + size.right, 900 + size.bottom}, paper);
            ASSERT_TRUE(plan.fits);
            for (const PcxRect& r : plan.copies) {
                EXPECT_EQ(r.right - r.left, size.right) << type;
                EXPECT_EQ(r.bottom - r.top, size.bottom) << type;
                EXPECT_GE(r.left, paper.left) << type;
                EXPECT_GE(r.top, paper.top) << type;
                // The right and bottom edges may equal the paper's, since a rectangle's right is
                // its left plus its width: a last copy flush with the edge is still on the paper.
                EXPECT_LE(r.right, paper.right) << type;
                EXPECT_LE(r.bottom, paper.bottom) << type;
            }
            // Progress counts the source too. The 1234-wide frame goes 8 times into 10000, which
            // as a row makes 7 copies and 8 steps.
            EXPECT_EQ(plan.progressTotal, static_cast<int>(plan.copies.size()) + 1) << type;
        }
}

}  // namespace
