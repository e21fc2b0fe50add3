// The cell grid's geometry: cells, hit tests, the neighbours of the keys in
// both directions and the scroll range.
#include <gtest/gtest.h>

#include "controls/color/core/CellGridLayout.h"

namespace qn::color {
namespace {

CellGridLayout Layout(int count, int lines, int columns, bool rowMajor, int width = 100, int height = 100) {
    CellGridLayout l;
    l.count = count;
    l.lines = lines;
    l.columns = columns;
    l.rowMajor = rowMajor;
    l.clientWidth = width;
    l.clientHeight = height;
    return l;
}

TEST(CellGridLayoutTest, ATooSmallClientShowsNoCell) {
    const CellGridLayout l = Layout(64, 8, 8, true, 10, 10);
    EXPECT_TRUE(l.GridEmpty());
    EXPECT_EQ(l.HitTest(5, 5), -1);
    EXPECT_FALSE(l.IsShown(0));
    EXPECT_FALSE(Layout(64, 8, 8, true, 12, 12).GridEmpty());
}

TEST(CellGridLayoutTest, CellsFillByColumnOrByRow) {
    // 8 lines x 2 columns in 20 x 84: cells 8 x 10, grid from (2, 2).
    CellGridLayout l = Layout(20, 8, 2, false, 20, 84);
    EXPECT_EQ(l.CellWidth(), 8);
    EXPECT_EQ(l.CellHeight(), 10);
    EXPECT_EQ(l.CellRect(9).left, 10);
    EXPECT_EQ(l.CellRect(9).top, 12);
    EXPECT_EQ(l.HitTest(11, 13), 9);
    EXPECT_EQ(l.HitTest(17, 81), 15);
    EXPECT_EQ(l.HitTest(18, 81), -1);  // the remainder at the right
    EXPECT_EQ(l.HitTest(1, 1), -1);  // the margin
    EXPECT_TRUE(l.IsShown(15));
    EXPECT_FALSE(l.IsShown(16));
    l.rowMajor = true;
    EXPECT_EQ(l.CellRect(9).left, 10);
    EXPECT_EQ(l.CellRect(9).top, 42);
    EXPECT_EQ(l.HitTest(3, 3), 0);
    EXPECT_EQ(l.HitTest(11, 3), 1);
}

TEST(CellGridLayoutTest, NeighboursOfTheKeys) {
    using M = CellGridLayout::Move;
    struct Case {
        bool rowMajor;
        int from;
        M move;
        int expected;
    } cases[] = {
        // 20 items, 8 lines x 2 columns, column-major: columns of 8.
        {false, 10, M::kRight, 18}, {false, 13, M::kRight, 19}, {false, 17, M::kRight, -1},
        {false, 3, M::kLeft, -1},   {false, 11, M::kLeft, 3},   {false, 0, M::kUp, -1},
        {false, 8, M::kUp, 7},      {false, 19, M::kDown, -1},  {false, -1, M::kDown, -1},
        {false, 12, M::kPageUp, 4}, {false, 3, M::kPageUp, 0},  {false, 15, M::kPageDown, 19},
        {false, 19, M::kPageDown, -1}, {false, 7, M::kHome, 0}, {false, 7, M::kEnd, 19},
        // Row-major: rows of 2.
        {true, 5, M::kDown, 7},     {true, 18, M::kDown, -1},   {true, 1, M::kUp, -1},
        {true, 3, M::kUp, 1},       {true, 4, M::kLeft, 3},     {true, 0, M::kLeft, -1},
        {true, 19, M::kRight, -1},  {true, 2, M::kPageDown, 16}, {true, 16, M::kPageUp, 2},
        {true, 17, M::kPageUp, 3},
    };
    for (const Case& c : cases) {
        const CellGridLayout l = Layout(20, 8, 2, c.rowMajor);
        EXPECT_EQ(l.Neighbour(c.from, c.move), c.expected)
            << "rowMajor " << c.rowMajor << " from " << c.from << " move " << c.move;
    }
    // Row-major with a partial last row: down from above it lands on the last item.
    const CellGridLayout partial = Layout(19, 8, 2, true);
    EXPECT_EQ(partial.Neighbour(17, M::kDown), 18);
    EXPECT_EQ(partial.Neighbour(18, M::kDown), -1);
    EXPECT_EQ(Layout(0, 8, 2, true).Neighbour(0, M::kHome), -1);
}

// Accessibility clients move by 1-based child ids and stop at the end of a
// column (direction 1) or a row (direction 2), never past the last child.
TEST(CellGridLayoutTest, ChildNeighboursOfAccessibilityClients) {
    using M = CellGridLayout::Move;
    struct Case {
        int count;
        bool rowMajor;
        int from;
        M move;
        int expected;
    } cases[] = {
        // 20 children in columns of 8.
        {20, false, 10, M::kUp, 9},     {20, false, 9, M::kUp, 0},      {20, false, 1, M::kUp, 0},
        {20, false, 7, M::kDown, 8},    {20, false, 8, M::kDown, 0},    {20, false, 20, M::kDown, 0},
        {20, false, 10, M::kLeft, 2},   {20, false, 3, M::kLeft, 0},    {20, false, 10, M::kRight, 18},
        {20, false, 13, M::kRight, 0},  {20, false, 0, M::kDown, 0},    {20, false, 21, M::kUp, 0},
        // 20 children in rows of 2.
        {20, true, 4, M::kLeft, 3},     {20, true, 3, M::kLeft, 0},     {20, true, 3, M::kRight, 4},
        {20, true, 4, M::kRight, 0},    {20, true, 5, M::kUp, 3},       {20, true, 2, M::kUp, 0},
        {20, true, 18, M::kDown, 20},   {20, true, 19, M::kDown, 0},
        // A partial last row or column: no move past the last child.
        {19, true, 19, M::kRight, 0},   {19, true, 18, M::kDown, 0},    {19, false, 19, M::kDown, 0},
        {0, false, 1, M::kDown, 0},
    };
    for (const Case& c : cases) {
        const CellGridLayout l = Layout(c.count, 8, 2, c.rowMajor);
        EXPECT_EQ(l.ChildNeighbour(c.from, c.move), c.expected)
            << c.count << " rowMajor " << c.rowMajor << " from " << c.from << " move " << c.move;
    }
}

TEST(CellGridLayoutTest, ScrollRangeAndBringingItemsIntoView) {
    CellGridLayout l = Layout(20, 8, 2, false);
    EXPECT_EQ(l.Steps(), 3);
    EXPECT_EQ(l.MaxFirstStep(), 1);
    EXPECT_TRUE(l.ScrollInto(19));
    EXPECT_EQ(l.first, 8);
    EXPECT_FALSE(l.ScrollInto(10));
    EXPECT_TRUE(l.ScrollInto(2));
    EXPECT_EQ(l.first, 0);

    CellGridLayout rows = Layout(20, 8, 2, true);
    EXPECT_EQ(rows.Steps(), 10);
    EXPECT_EQ(rows.MaxFirstStep(), 2);
    rows.first = 8;  // past the largest first step
    EXPECT_TRUE(rows.ClampFirst());
    EXPECT_EQ(rows.first, 4);
    rows.count = 4;
    EXPECT_TRUE(rows.ClampFirst());
    EXPECT_EQ(rows.first, 0);
    EXPECT_FALSE(rows.ScrollInto(-1));
}

}  // namespace
}  // namespace qn::color
