// Text that follows a round or diamond decoration: every line is as long as
// the shape is wide where the line lies, so no character leaves the shape.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "TextTestSupport.h"
#include "layout/core/RecordText.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/FrameDecoration.h"
#include "layout/text/TextLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

const std::u16string kText = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも";

// Whether the page point lies in the shape drawn in frame (1 circle centred
// in it, 2 ellipse, 3 diamond), allowing for rounding.
bool InShape(const PcxRect& frame, std::int32_t shape, double x, double y)
{
    double w = frame.right - frame.left, h = frame.bottom - frame.top;
    const double cx = (frame.left + frame.right) / 2.0, cy = (frame.top + frame.bottom) / 2.0;
    if (shape == 1)
        w = h = std::min(w, h);
    const double dx = std::fabs(x - cx) / (w / 2), dy = std::fabs(y - cy) / (h / 2);
    const double slack = 2.0 / std::min(w, h);
    return shape == 3 ? dx + dy <= 1 + slack : dx * dx + dy * dy <= 1 + slack;
}

struct ShapeCase {
    const char* label;
    std::int32_t shape;
    PcxRect frame;
    bool vertical;
    double innerShare;  // of the along extent the largest inscribed rectangle of the frame's proportions holds
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

class TextInShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TextInShapes, EveryCharacterStaysInsideAndLinesUseTheShapesWidth)
{
    const ShapeCase& c = GetParam();
    TextFrameStyle style;
    style.vertical = c.vertical;
    style.charSize = 400;
    style.lineSpacing = 10;
    style.alignment = 2;
    style.shape = c.shape;
    DisplayList list;
    const TextFrameResult result = LayoutTextFrame(c.frame, kText, style, FixedPitchMetrics(), list);
    EXPECT_FALSE(result.overflow);
    std::size_t placed = 0;
    std::int32_t longest = 0;
    for (const GlyphRun& run : list.runs) {
        placed += run.glyphs.size();
        const PcxRect b = run.Bounds();
        longest = std::max(longest, c.vertical ? b.bottom - b.top : b.right - b.left);
        for (const Glyph& g : run.glyphs)
            for (const auto& [x, y] : {std::pair{g.x, g.y}, std::pair{g.x + g.width, g.y},
                                       std::pair{g.x, g.y + g.height}, std::pair{g.x + g.width, g.y + g.height}})
                EXPECT_TRUE(InShape(c.frame, c.shape, x, y)) << texttest::Utf8(std::u16string(1, g.ch)) << " at " << x
                                                              << ", " << y;
    }
    EXPECT_EQ(placed, kText.size());
    const std::int32_t along = c.vertical ? c.frame.bottom - c.frame.top : c.frame.right - c.frame.left;
    const std::int32_t across = c.vertical ? c.frame.right - c.frame.left : c.frame.bottom - c.frame.top;
    const std::int32_t shapeAlong = c.shape == 1 ? std::min(along, across) : along;
    EXPECT_GT(longest, shapeAlong * c.innerShare) << "the middle lines are longer than a rectangle inside the shape";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextInShapes,
    ::testing::Values(ShapeCase{"circle_in_a_wide_frame", 1, {0, 0, 10000, 4000}, false, 0.708},
                      ShapeCase{"circle_in_a_tall_frame_vertical", 1, {1000, 1000, 5000, 11000}, true, 0.708},
                      ShapeCase{"ellipse", 2, {0, 0, 8000, 4000}, false, 0.708},
                      ShapeCase{"ellipse_vertical", 2, {0, 0, 4000, 8000}, true, 0.708},
                      ShapeCase{"diamond", 3, {0, 0, 6000, 6000}, false, 0.5},
                      ShapeCase{"diamond_vertical", 3, {500, 500, 6500, 9500}, true, 0.5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextInShapes, NarrowEndsAreSkippedUntilACharacterFits)
{
    TextFrameStyle style;
    style.vertical = false;
    style.charSize = 1000;
    style.shape = 3;
    DisplayList list;
    LayoutTextFrame({0, 0, 6000, 6000}, u"あ", style, FixedPitchMetrics(), list);
    ASSERT_EQ(list.runs.size(), 1u);
    const Glyph& g = list.runs[0].glyphs[0];
    // At the top the diamond is a point: the first row that holds 10 mm lies
    // 5 mm down, where the diamond is 10 mm wide at the row's top edge.
    EXPECT_GE(g.y, 500);
    EXPECT_LT(g.y, 700);
    EXPECT_TRUE(InShape({0, 0, 6000, 6000}, 3, g.x, g.y));
}

TEST(TextInShapes, TooMuchTextOverflowsInsteadOfLooping)
{
    TextFrameStyle style;
    style.charSize = 1000;
    style.shape = 1;
    DisplayList list;
    const TextFrameResult r = LayoutTextFrame({0, 0, 3000, 3000}, kText, style, FixedPitchMetrics(), list);
    EXPECT_TRUE(r.overflow);
    // The lines past the circle are cut: the text's beginning shows.
    std::u16string placed;
    for (const GlyphRun& run : list.runs)
        placed += texttest::RunText(run);
    EXPECT_FALSE(placed.empty());
    EXPECT_LT(placed.size(), kText.size());
    EXPECT_EQ(texttest::Utf8(placed), texttest::Utf8(kText.substr(0, placed.size())));
}

TEST(TextInShapes, FittingToACircleShrinksUntilTheTextIsInside)
{
    TextFrameStyle style;
    style.vertical = true;
    style.fitToFrame = true;
    style.shape = 1;
    DisplayList list;
    const TextFrameResult r = LayoutTextFrame({0, 0, 8000, 4000}, kText, style, FixedPitchMetrics(), list);
    EXPECT_FALSE(r.overflow);
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs)
            EXPECT_TRUE(InShape({0, 0, 8000, 4000}, 1, g.x + g.width, g.y + g.height));
}

// A text frame whose text follows its circle decoration, laid out as the
// engine does: the text keeps to the circle, not to the wide frame.
TEST(TextInShapes, FramesFollowTheirDecoration)
{
    Document document;
    int count = 0;
    ASSERT_EQ(document.CreateArea(6, 0, count), 0u);
    PcxAreaRecord& r = document.AreaAt(0)->Live();
    r.rect = {0, 0, 12000, 4000};
    r.charSize = 400;
    r.decorationOn = 1;
    r.decorationShape = 1;
    r.flags = 0x4;
    ASSERT_TRUE(AssignText(r.frameText, kText));
    DisplayList list;
    ASSERT_EQ(LayoutArea(document, 0, AddressContext{}, FixedPitchMetrics(), list), 0u);
    const PcxRect line = TextRectOf(r);
    ASSERT_FALSE(list.runs.empty());
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs) {
            EXPECT_TRUE(InShape(line, 1, g.x, g.y));
            EXPECT_TRUE(InShape(line, 1, g.x + g.width, g.y + g.height));
        }
}

}  // namespace
