/*
 * These tests lay out single-format text frames with fixed-pitch metrics and compare glyph
 * positions with values worked out by hand. A test fills a style, passes it with a frame and an
 * empty display list to LayoutTextFrame, then checks the returned size, line count and overflow
 * flag against the runs in the list. The character table for vertical text is tested on its own
 * first, since column layout takes orientation and shifts from it. Later tests cover line
 * breaking, spacing limits, fitting the size to the frame, cutting text that does not fit, and
 * margins.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <utility>
#include <vector>

#include "TextTestSupport.h"
#include "layout/text/TextLayout.h"
#include "layout/text/VerticalForms.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::Inside;
using texttest::RunText;
using texttest::Utf8;

namespace {

struct FormCase {
    const char* label;
    char16_t ch;
    Orientation orientation;
    // Whole steps, not page units. A comma's 5 and 5 come out as shiftX 500 and shiftY -500 at
    // character size 800; page y grows downwards, so a shift up is negative.
    int shiftRight, shiftUp;
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.label; }

class VerticalForms : public ::testing::TestWithParam<FormCase> {};

// The form depends on the character alone, with no regard to its neighbours or the font.
TEST_P(VerticalForms, OrientationAndPlacement)
{
    const FormCase& c = GetParam();
    const VerticalForm f = VerticalFormOf(c.ch);
    EXPECT_EQ(f.orientation, c.orientation);
    EXPECT_EQ(f.shiftRight, c.shiftRight);
    EXPECT_EQ(f.shiftUp, c.shiftUp);
}

// Commas and full stops move by 5 towards the upper right of their cell and small kana by 1, while
// brackets and long vowel marks change their shape in place. Characters that are turned instead
// carry no shift. A new character class needs a row here for its half-width form too, as the two
// have separate codes.
INSTANTIATE_TEST_SUITE_P(
    Table, VerticalForms,
    ::testing::Values(FormCase{"kanji", u'漢', Orientation::Upright, 0, 0},
                      FormCase{"kana", u'あ', Orientation::Upright, 0, 0},
                      FormCase{"full_width_digit", u'１', Orientation::Upright, 0, 0},
                      FormCase{"long_vowel", u'ー', Orientation::Alternate, 0, 0},
                      FormCase{"wave_dash", u'〜', Orientation::Alternate, 0, 0},
                      FormCase{"opening_bracket", u'「', Orientation::Alternate, 0, 0},
                      FormCase{"closing_paren", u'）', Orientation::Alternate, 0, 0},
                      FormCase{"comma", u'、', Orientation::Alternate, 5, 5},
                      FormCase{"full_stop", u'。', Orientation::Alternate, 5, 5},
                      FormCase{"small_tsu", u'っ', Orientation::Alternate, 1, 1},
                      FormCase{"small_katakana", u'ャ', Orientation::Alternate, 1, 1},
                      FormCase{"colon", u'：', Orientation::Rotated, 0, 0},
                      FormCase{"latin", u'A', Orientation::Rotated, 0, 0},
                      FormCase{"half_width_digit", u'7', Orientation::Rotated, 0, 0},
                      // Half-width kana and punctuation as their full-width counterparts.
                      FormCase{"half_width_katakana", u'ｱ', Orientation::Upright, 0, 0},
                      FormCase{"half_width_small_tsu", u'ｯ', Orientation::Alternate, 1, 1},
                      FormCase{"half_width_small_ya", u'ｬ', Orientation::Alternate, 1, 1},
                      FormCase{"half_width_full_stop", u'｡', Orientation::Alternate, 5, 5},
                      FormCase{"half_width_comma", u'､', Orientation::Alternate, 5, 5},
                      FormCase{"half_width_bracket", u'｢', Orientation::Alternate, 0, 0},
                      FormCase{"half_width_long_vowel", u'ｰ', Orientation::Alternate, 0, 0},
                      FormCase{"half_width_voicing_mark", u'ﾞ', Orientation::Upright, 0, 0},
                      // Every dash stands vertical: a vertical form, or turned.
                      FormCase{"horizontal_bar", u'―', Orientation::Alternate, 0, 0},
                      FormCase{"hyphen", u'‐', Orientation::Alternate, 0, 0},
                      FormCase{"em_dash", u'—', Orientation::Rotated, 0, 0},
                      FormCase{"en_dash", u'–', Orientation::Rotated, 0, 0},
                      FormCase{"non_breaking_hyphen", u'‑', Orientation::Rotated, 0, 0},
                      FormCase{"minus", u'−', Orientation::Rotated, 0, 0},
                      FormCase{"full_width_hyphen_minus", u'－', Orientation::Rotated, 0, 0},
                      FormCase{"hyphen_minus", u'-', Orientation::Rotated, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

struct FrameCase {
    const char* label;
    PcxRect frame;
    // A view is enough because the cases pass string literals, which outlive the test.
    std::u16string_view text;
    bool vertical;
    // Both spacings are percentages of the character size. Alignment 0 starts at the line's
    // beginning, 1 ends at its end and 2 centres.
    std::int32_t size, lineSpacing, charSpacing, alignment;
    int lines;
    std::size_t probeLine, probeGlyph;  // this glyph must be at (x, y)
    std::int32_t x, y;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.label; }

class TextFrames : public ::testing::TestWithParam<FrameCase> {};

// The style has no format runs, so one line gives one run and the run index can serve as the line
// index. Besides the probed glyph, each cell has to lie inside the frame.
TEST_P(TextFrames, GlyphsLandWhereTheyShould)
{
    const FrameCase& c = GetParam();
    TextFrameStyle style;
    style.vertical = c.vertical;
    style.charSize = c.size;
    style.lineSpacing = c.lineSpacing;
    style.charSpacing = c.charSpacing;
    style.alignment = c.alignment;
    FixedPitchMetrics metrics;
    DisplayList list;
    const TextFrameResult result = LayoutTextFrame(c.frame, c.text, style, metrics, list);
    EXPECT_FALSE(result.overflow);
    ASSERT_EQ(result.lineCount, c.lines);
    ASSERT_EQ(list.runs.size(), static_cast<std::size_t>(c.lines));
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs)
            EXPECT_TRUE(Inside({g.x, g.y, g.x + g.width, g.y + g.height}, c.frame)) << Utf8(RunText(run));
    // Must stop the test here, or a line that came out too short would be read past its end below.
    ASSERT_LT(c.probeGlyph, list.runs[c.probeLine].glyphs.size());
    const Glyph& g = list.runs[c.probeLine].glyphs[c.probeGlyph];
    EXPECT_EQ(g.x, c.x);
    EXPECT_EQ(g.y, c.y);
}

// Eleven characters at five per column need three columns; the second starts at x = 3000 - 2000 =
// 1000. With 50 % line spacing it starts at 4000 - 1000 - 500 - 1000 = 1500. With 50 % character
// spacing the step is 1500, so the third glyph is at 3000. Two characters in a 5000 high column
// leave 3000, all of it above them when aligned to the bottom and half when centred. A carriage
// return with a line feed is one break, and two half-width letters take 500 each.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFrames,
    ::testing::Values(
        // Columns run from the right edge leftwards.
        FrameCase{"vertical_columns", {0, 0, 3000, 5000}, u"あいうえおかきくけこさ", true, 1000, 0, 0, 0, 3, 1, 2, 1000, 2000},
        FrameCase{"vertical_line_spacing", {0, 0, 4000, 5000}, u"あいうえおかき", true, 1000, 50, 0, 0, 2, 1, 0, 1500, 0},
        FrameCase{"vertical_char_spacing", {0, 0, 1000, 5000}, u"あいう", true, 1000, 0, 50, 0, 1, 0, 2, 0, 3000},
        FrameCase{"vertical_bottom", {0, 0, 1000, 5000}, u"あい", true, 1000, 0, 0, 1, 1, 0, 0, 0, 3000},
        FrameCase{"vertical_centre", {0, 0, 1000, 5000}, u"あい", true, 1000, 0, 0, 2, 1, 0, 0, 0, 1500},
        FrameCase{"line_feed", {0, 0, 2000, 5000}, u"あ\r\nい", true, 1000, 0, 0, 0, 2, 1, 0, 0, 0},
        // A closing mark never starts a column: え moves along with it.
        FrameCase{"kinsoku", {0, 0, 2000, 4000}, u"あいうえ。", true, 1000, 0, 0, 0, 2, 1, 0, 0, 0},
        FrameCase{"horizontal_rows", {0, 0, 3000, 3000}, u"あいうえ", false, 1000, 0, 0, 0, 2, 1, 0, 0, 1000},
        FrameCase{"horizontal_centre", {0, 0, 5000, 1000}, u"あい", false, 1000, 0, 0, 2, 1, 0, 0, 1500, 0},
        FrameCase{"half_width_in_vertical", {0, 0, 1000, 5000}, u"ABあ", true, 1000, 0, 0, 0, 1, 0, 2, 0, 1000}),
    [](const auto& info) { return std::string(info.param.label); });

// The position check alone would pass if characters were swapped, so the text is compared too.
// Four characters fit a column, but the full stop may not start the next one and takes its
// predecessor along, leaving three in the first.
TEST(TextFrames, KinsokuKeepsTheCharactersInOrder)
{
    TextFrameStyle style;
    style.charSize = 1000;
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutTextFrame({0, 0, 2000, 4000}, u"あいうえ。", style, metrics, list);
    ASSERT_EQ(list.runs.size(), 2u);
    EXPECT_EQ(Utf8(RunText(list.runs[0])), Utf8(u"あいう"));
    EXPECT_EQ(Utf8(RunText(list.runs[1])), Utf8(u"え。"));
}

// The style is vertical by default. Advances along the column are 800, 800 and 400, because the
// turned Latin letter takes just its half-em width, so the last glyph starts at 2000.
TEST(TextFrames, PunctuationAndRotationInVerticalColumns)
{
    TextFrameStyle style;
    style.charSize = 800;
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutTextFrame({0, 0, 800, 8000}, u"あ、Aー", style, metrics, list);
    ASSERT_EQ(list.runs.size(), 1u);
    const auto& g = list.runs[0].glyphs;
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[1].orientation, Orientation::Alternate);
    EXPECT_EQ(g[1].shiftX, 500);
    EXPECT_EQ(g[1].shiftY, -500);
    EXPECT_EQ(g[2].orientation, Orientation::Rotated);
    EXPECT_EQ(g[2].height, 400);  // half an em along the column
    EXPECT_EQ(g[3].y, 800 + 800 + 400);
    EXPECT_EQ(g[3].orientation, Orientation::Alternate);
}

// The pair fills one full cell from 1000 to 2000, where two separate digits would take 500 each.
// The run of four digits is left alone, as a cell is made for exactly two.
TEST(TextFrames, TwoDigitNumbersStandTogetherWhenAsked)
{
    TextFrameStyle style;
    style.charSize = 1000;
    style.tateChuYokoDigits = true;
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutTextFrame({0, 0, 1000, 9000}, u"第12回2024", style, metrics, list);
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(Utf8(RunText(list.runs[0])), Utf8(u"第[12]回2024"));
    const Glyph& pair = list.runs[0].glyphs[1];
    EXPECT_EQ(pair.orientation, Orientation::TateChuYoko);
    EXPECT_EQ(pair.height, 1000);
    EXPECT_EQ(list.runs[0].glyphs[2].y, 2000);
}

// The internal style takes the stored settings' ranges: spacing below zero
// is none, and a huge line spacing is the largest one.
TEST(TextFrames, SpacingOutsideTheStoredRangeIsClamped)
{
    FixedPitchMetrics metrics;
    const PcxRect frame{0, 0, 3000, 5000};
    // Returns the glyph positions and hands the layout result out through the reference, so two
    // settings can be compared by both.
    auto glyphs = [&](std::int32_t lineSpacing, std::int32_t charSpacing, TextFrameResult& result) {
        TextFrameStyle style;
        style.charSize = 1000;
        style.lineSpacing = lineSpacing;
        style.charSpacing = charSpacing;
        DisplayList list;
        result = LayoutTextFrame(frame, u"あいうえおかきくけこ", style, metrics, list);
        std::vector<std::pair<std::int32_t, std::int32_t>> at;
        for (const GlyphRun& run : list.runs)
            for (const Glyph& g : run.glyphs)
                at.emplace_back(g.x, g.y);
        return at;
    };
    TextFrameResult clamped, raw;
    // The two calls write to different results, so the order in which the arguments are evaluated
    // does not matter.
    EXPECT_EQ(glyphs(0, -80, raw), glyphs(0, 0, clamped));
    EXPECT_EQ(raw.overflow, clamped.overflow);
    // The largest line spacing is 500 %. A 1000 wide column plus a 5000 gap leaves no room for a
    // second column in the 3000 wide frame.
    EXPECT_EQ(glyphs(INT32_MAX, 0, raw), glyphs(500, 0, clamped));
    EXPECT_TRUE(raw.overflow) << "six ems between columns do not fit a three-em frame";
    // At 500 % character spacing the step is 6000 in a 5000 high column, so a column holds one
    // character and ten columns would be needed where three fit. The negative line spacing counts
    // as zero here.
    EXPECT_EQ(glyphs(INT32_MIN, INT32_MAX, raw), glyphs(0, 500, clamped));
    EXPECT_TRUE(raw.overflow);

    TextFrameStyle fitted;
    fitted.fitToFrame = true;
    // A ratio above 100 % must not enlarge the text beyond the size that fits, so the result is
    // the same 1500 as for a ratio of 100.
    fitted.fitRatio = INT32_MAX;
    DisplayList list;
    EXPECT_EQ(LayoutTextFrame(frame, u"あいうえお", fitted, metrics, list).size, 1500);
}

struct FitCase {
    const char* label;
    bool lineBreakPerLine;
    std::int32_t fitRatio;
    std::int32_t expectedSize;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.label; }

class FitToFrame : public ::testing::TestWithParam<FitCase> {};

// Five characters in 3000 by 5000: at 1500 a column holds three and two columns fill the width, so
// anything larger would no longer fit. When a line may not wrap, all five share one column and
// 5000 / 5 = 1000 is the limit. The ratio applies afterwards, for example 1500 * 77 % = 1155.
TEST_P(FitToFrame, LargestSizeThatFitsTimesTheRatio)
{
    const FitCase& c = GetParam();
    TextFrameStyle style;
    style.fitToFrame = true;
    style.fitRatio = c.fitRatio;
    style.lineBreakPerLine = c.lineBreakPerLine;
    FixedPitchMetrics metrics;
    DisplayList list;
    const PcxRect frame{0, 0, 3000, 5000};
    const TextFrameResult r = LayoutTextFrame(frame, u"あいうえお", style, metrics, list);
    EXPECT_EQ(r.size, c.expectedSize);
    EXPECT_FALSE(r.overflow);
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs)
            EXPECT_TRUE(Inside({g.x, g.y, g.x + g.width, g.y + g.height}, frame));
}

INSTANTIATE_TEST_SUITE_P(Table, FitToFrame,
                         ::testing::Values(FitCase{"wrapping", false, 100, 1500},
                                           FitCase{"wrapping_ratio_77", false, 77, 1155},
                                           FitCase{"one_line_per_break", true, 100, 1000},
                                           FitCase{"one_line_ratio_70", true, 70, 700}),
                         [](const auto& info) { return std::string(info.param.label); });

// The line count covers the whole text, including lines left out of the display list: two
// characters per column make three columns, although the frame has room for one.
TEST(TextFrames, FixedSizeThatDoesNotFitIsReported)
{
    TextFrameStyle style;
    style.charSize = 1000;
    FixedPitchMetrics metrics;
    DisplayList list;
    const TextFrameResult r = LayoutTextFrame({0, 0, 1000, 2000}, u"あいうえお", style, metrics, list);
    EXPECT_TRUE(r.overflow);
    EXPECT_EQ(r.lineCount, 3);
}

// A fixed size that does not fit is cut at the frame: the list holds the
// lines that lie inside it, the text's beginning laid out as if it were all.
struct CutCase {
    const char* label;
    bool vertical;
    PcxRect frame;
    std::int32_t size;
    std::int32_t lineSpacing;
    // In the order left, top, right, bottom, as distances from the frame's edges.
    PcxRect margins;
    std::u16string_view text;
    std::size_t shownLines;
    // Expected overflow flag, and equally whether characters of the text are missing from the
    // list.
    bool cut;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

class TextCutAtTheFrame : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCutAtTheFrame, OnlyTheLinesInsideTheFrameAreListed)
{
    const CutCase& c = GetParam();
    TextFrameStyle style;
    style.vertical = c.vertical;
    style.charSize = c.size;
    style.lineSpacing = c.lineSpacing;
    style.margins = c.margins;
    FixedPitchMetrics metrics;
    DisplayList list;
    const TextFrameResult result = LayoutTextFrame(c.frame, c.text, style, metrics, list);
    EXPECT_EQ(result.overflow, c.cut);
    ASSERT_EQ(list.runs.size(), c.shownLines);
    std::u16string shown;
    // The texts hold no line feeds and no combined cells are requested, so the joined runs can be
    // compared with the text unit by unit.
    for (const GlyphRun& run : list.runs)
        shown += RunText(run);
    ASSERT_EQ(Utf8(std::u16string(c.text.substr(0, shown.size()))), Utf8(shown)) << "not the text's beginning";
    EXPECT_EQ(shown.size() < c.text.size(), c.cut);
    // A character larger than the frame across the lines cannot lie inside it. The first line is
    // still listed in that case, so the inside check is waived.
    const bool wider = c.vertical ? c.size > c.frame.right - c.frame.left : c.size > c.frame.bottom - c.frame.top;
    for (const GlyphRun& run : list.runs) {
        for (const Glyph& g : run.glyphs) {
            EXPECT_TRUE(wider || Inside({g.x, g.y, g.x + g.width, g.y + g.height}, c.frame))
                << Utf8(std::u16string(1, g.ch));
        }
    }
    // The beginning alone is laid out the same.
    DisplayList alone;
    LayoutTextFrame(c.frame, shown, style, metrics, alone);
    EXPECT_EQ(alone.runs, list.runs);
}

// Six columns of 500 fill 3000 and three rows of 400 fill 1200. With half-line gaps four columns
// take 4 * 500 + 3 * 250 = 2750 and a fifth would need 3500. In the margin cases the frame is
// larger by exactly the margins, 3500 - 500 and 1600 - 400, so the counts stay the same. A frame
// narrower than one character still shows one column.
INSTANTIATE_TEST_SUITE_P(
    Table, TextCutAtTheFrame,
    ::testing::Values(
        CutCase{"vertical_six_columns", true, {0, 0, 3000, 2000}, 500, 0, {0, 0, 0, 0},
                u"寒中お見舞い申し上げます。皆様のご健康を心よりお祈りいたします。本年もどうぞよろしくお願いいたします。", 6,
                true},
        CutCase{"horizontal_three_rows", false, {0, 0, 2000, 1200}, 400, 0, {0, 0, 0, 0},
                u"明けましておめでとうございます。旧年中はたいへんお世話になりました。", 3, true},
        CutCase{"vertical_half_line_gaps", true, {0, 0, 3000, 2000}, 500, 50, {0, 0, 0, 0},
                u"暑中お見舞い申し上げます。三重は連日の猛暑です。", 4, true},
        CutCase{"vertical_inside_margins", true, {0, 0, 3500, 2000}, 500, 0, {500, 0, 0, 0},
                u"寒中お見舞い申し上げます。皆様のご健康を心よりお祈りいたします。", 6, true},
        CutCase{"horizontal_inside_margins", false, {0, 0, 2000, 1600}, 400, 0, {0, 200, 0, 200},
                u"明けましておめでとうございます。旧年中はたいへんお世話になりました。", 3, true},
        CutCase{"narrower_than_a_character", true, {0, 0, 300, 2000}, 500, 0, {0, 0, 0, 0},
                u"謹賀新年　本年もよろしく", 1, true},
        CutCase{"fits_whole", true, {0, 0, 3000, 2000}, 500, 0, {0, 0, 0, 0}, u"謹賀新年", 1, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Four different margins reveal any mix-up of sides. The area left is 100 to 1700 across and 200
// to 2600 down, and the first column starts at its right edge less one character.
TEST(TextFrames, MarginsShrinkTheArea)
{
    TextFrameStyle style;
    style.charSize = 500;
    style.margins = {100, 200, 300, 400};
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutTextFrame({0, 0, 2000, 3000}, u"あいうえおかきくけこ", style, metrics, list);
    const PcxRect inner{100, 200, 1700, 2600};
    ASSERT_FALSE(list.runs.empty());
    EXPECT_EQ(list.runs[0].glyphs[0].x, 1700 - 500);
    EXPECT_EQ(list.runs[0].glyphs[0].y, 200);
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs)
            EXPECT_TRUE(Inside({g.x, g.y, g.x + g.width, g.y + g.height}, inner));
    // The limit is one line across the area: the width of 1600 for columns and the height of 2400
    // for rows.
    EXPECT_EQ(MaxCharSize({0, 0, 2000, 3000}, style), 1600);
    style.vertical = false;
    EXPECT_EQ(MaxCharSize({0, 0, 2000, 3000}, style), 2400);
}

}  // namespace
