/*
 * Checks the decoration drawn round a text frame and the room it leaves for the text. One table
 * feeds records to AddFrameDecoration and inspects the boxes it adds to a DisplayList, the shadow
 * first and the shape last. A second table asks TextRectOf and TextShapeOf where the lines may run
 * in a frame of the same size. Smaller tests cover line widths, balloon tails and the largest
 * spacing that fits.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TextTestSupport.h"
#include "layout/text/FrameDecoration.h"
#include "layout/text/TextLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

struct DecorationCase {
    const char* label;
    std::int32_t on, fill, outline, shadow;
    std::uint32_t flags;
    bool empty;
    std::size_t boxes;
    std::int32_t lineWidth;  // of the shape itself
};
void PrintTo(const DecorationCase& c, std::ostream* os) { *os << c.label; }

class Decoration : public ::testing::TestWithParam<DecorationCase> {};

TEST_P(Decoration, BoxesOfTheShape)
{
    const DecorationCase& c = GetParam();
    PcxAreaRecord r = texttest::AddressRecord(6, {1000, 1000, 5000, 3000});
    r.decorationOn = c.on;
    r.decorationFillOn = c.fill;
    r.decorationOutlineOn = c.outline;
    r.decorationShadowOn = c.shadow;
    r.decorationThickness = 3;
    r.decorationShape = 2;
    r.decorationFillColor = 0x00FF00;
    r.decorationShadowColor = 0x808080;
    r.flags = c.flags;
    DisplayList list;
    AddFrameDecoration(r, c.empty, list);
    // Stops the test on a wrong count, because back() and front() below are undefined on an empty
    // list.
    ASSERT_EQ(list.boxes.size(), c.boxes);
    if (c.boxes == 0)
        return;
    // The shape comes last; with a shadow there are two boxes, and front() is the shadow, moved
    // right by 100 units from 1000 to 1100.
    const BoxItem& shape = list.boxes.back();
    EXPECT_EQ(shape.lineWidth, c.lineWidth);
    EXPECT_EQ(shape.filled, c.fill != 0);
    EXPECT_EQ(shape.shape, 2);
    EXPECT_EQ(shape.rect.left, 1000);
    if (c.shadow) {
        EXPECT_EQ(list.boxes.front().rect.left, 1100);
        EXPECT_EQ(list.boxes.front().fillColor, 0x808080u);
    }
}

// The outline switch counts only for a filled shape: line_only has it off and still gets width
// 100, while fill_without_outline gets 0. An empty frame loses its boxes when flags holds 0x400.
INSTANTIATE_TEST_SUITE_P(
    Table, Decoration,
    ::testing::Values(DecorationCase{"off", 0, 1, 1, 1, 0, false, 0, 0},
                      DecorationCase{"line_only", 1, 0, 0, 0, 0, false, 1, 100},
                      DecorationCase{"fill_without_outline", 1, 1, 0, 0, 0, false, 1, 0},
                      DecorationCase{"fill_and_outline_and_shadow", 1, 1, 1, 1, 0, false, 2, 100},
                      DecorationCase{"empty_frame_hidden", 1, 1, 1, 0, 0x400, true, 0, 0},
                      DecorationCase{"empty_frame_drawn", 1, 1, 1, 0, 0, true, 1, 100}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Decoration, ThicknessesOutsideTheRangeAreClamped)
{
    EXPECT_EQ(DecorationLineWidth(-1), 10);
    EXPECT_EQ(DecorationLineWidth(0), 10);
    EXPECT_EQ(DecorationLineWidth(4), 150);
    EXPECT_EQ(DecorationLineWidth(9), 150);
}

TEST(Decoration, BalloonsAndTrianglesCarryTheirTail)
{
    PcxAreaRecord r = texttest::AddressRecord(6, {1000, 1000, 5000, 3000});
    r.decorationOn = 1;
    r.decorationShape = 5;
    r.balloonTailSide = 3;
    r.balloonTailDirection = 2;
    DisplayList list;
    AddFrameDecoration(r, false, list);
    // A single box means the record must come with its shadow off, since a shadow would take index
    // 0.
    ASSERT_EQ(list.boxes.size(), 1u);
    EXPECT_EQ(list.boxes[0].tailSide, 3);
    EXPECT_EQ(list.boxes[0].tailPosition, 2);
}

struct TextRectCase {
    const char* label;
    std::int32_t on;
    std::uint32_t flags;
    std::int32_t shape;
    std::int32_t tailSide;
    PcxRect expected;
    std::int32_t expectedShape = 0;  // the shape the lines follow inside expected
};
void PrintTo(const TextRectCase& c, std::ostream* os) { *os << c.label; }

class TextInShape : public ::testing::TestWithParam<TextRectCase> {};

// A 40 x 20 mm frame with margins 1, 2, 3, 4 mm and a 0.1 mm (極細) line.
TEST_P(TextInShape, KeepsTheTextInsideMarginsOrShape)
{
    const TextRectCase& c = GetParam();
    PcxAreaRecord r = texttest::AddressRecord(6, {1000, 1000, 5000, 3000});
    r.margins = {100, 200, 300, 400};
    r.decorationOn = c.on;
    r.flags = c.flags;
    r.decorationShape = c.shape;
    r.decorationThickness = 0;
    r.balloonTailSide = c.tailSide;
    EXPECT_TRUE(TextRectOf(r) == c.expected);
    EXPECT_EQ(TextShapeOf(r), c.expectedShape);
}

// The text follows the shape only when decorationOn and flag 0x4 are both set; otherwise the
// margins apply, as in 5000 - 300 = 4700 for the right edge. A followed shape ignores the margins
// and clears the 10 unit line. A triangle yields a plain rectangle: pointing up, it gives up a
// quarter of the width at each side and the upper half, so left and top are both 1000 + 1000 + 10
// = 2010.
INSTANTIATE_TEST_SUITE_P(
    Table, TextInShape,
    ::testing::Values(TextRectCase{"margins", 0, 0x4, 1, 0, {1100, 1200, 4700, 2600}},
                      TextRectCase{"shown_but_not_followed", 1, 0, 1, 0, {1100, 1200, 4700, 2600}},
                      TextRectCase{"rectangle_clear_of_the_line", 1, 0x4, 0, 0, {1010, 1010, 4990, 2990}},
                      TextRectCase{"circle", 1, 0x4, 1, 0, {1010, 1010, 4990, 2990}, 1},
                      TextRectCase{"ellipse", 1, 0x4, 2, 0, {1010, 1010, 4990, 2990}, 2},
                      TextRectCase{"diamond", 1, 0x4, 3, 0, {1010, 1010, 4990, 2990}, 3},
                      TextRectCase{"triangle_point_up", 1, 0x4, 4, 1, {2010, 2010, 3990, 2990}},
                      TextRectCase{"triangle_point_left", 1, 0x4, 4, 0, {3010, 1510, 4990, 2490}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SpacingQueries, LargestSpacingThatStillFits)
{
    TextFrameStyle style;  // vertical
    const PcxRect frame{0, 0, 3000, 6000};
    // Spacing is a percentage of the character size. Columns stack across the width, so (3000 -
    // 1000) * 100 / 1000 = 200.
    EXPECT_EQ(MaxLineSpace(frame, style, 1000), 200);
    EXPECT_EQ(MaxCharSpace(frame, style, 1000), 500);  // capped
    EXPECT_EQ(MaxCharSpace(frame, style, 2000), 200);
    EXPECT_EQ(MaxLineSpace(frame, style, 4000), 0);
    EXPECT_EQ(MaxLineSpace(frame, style, 0), 0);
    // Rows swap the axes: lines now stack down the height, so size 2000 gives (6000 - 2000) * 100
    // / 2000 = 200.
    style.vertical = false;
    EXPECT_EQ(MaxLineSpace(frame, style, 2000), 200);
    EXPECT_EQ(MaxCharSpace(frame, style, 1000), 200);
}

}  // namespace
