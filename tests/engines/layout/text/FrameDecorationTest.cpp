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
    ASSERT_EQ(list.boxes.size(), c.boxes);
    if (c.boxes == 0)
        return;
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

TEST(SpacingQueries, LargestSpacingThatStillFits)
{
    TextFrameStyle style;  // vertical
    const PcxRect frame{0, 0, 3000, 6000};
    EXPECT_EQ(MaxLineSpace(frame, style, 1000), 200);
    EXPECT_EQ(MaxCharSpace(frame, style, 1000), 500);  // capped
    EXPECT_EQ(MaxCharSpace(frame, style, 2000), 200);
    EXPECT_EQ(MaxLineSpace(frame, style, 4000), 0);
    EXPECT_EQ(MaxLineSpace(frame, style, 0), 0);
    style.vertical = false;
    EXPECT_EQ(MaxLineSpace(frame, style, 2000), 200);
    EXPECT_EQ(MaxCharSpace(frame, style, 1000), 200);
}

}  // namespace
