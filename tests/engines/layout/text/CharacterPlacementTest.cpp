// Turned characters, base positions and the other paragraph formats of text
// frames, as glyph cells in the display list.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "layout/text/TextLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

// Lengths are in hundredths of a millimetre and the rectangle gives left, top, right and bottom.
// Along the line, both frames have room for nine characters of 1000 units.
constexpr PcxRect kWide{0, 0, 9000, 5000};  // for rows
constexpr PcxRect kTall{0, 0, 5000, 9000};  // for columns

// Sets just the direction and the size. The expected positions rely on the defaults of the rest:
// no extra space between characters or lines, and text that begins at the start of the line.
TextFrameStyle Fixed(bool vertical)
{
    TextFrameStyle s;
    s.vertical = vertical;
    s.charSize = 1000;
    return s;
}

// Joins the lines into one list in reading order, so that tests can index glyphs by character. The
// line boundaries are lost, and a line break in the text leaves no glyph: two lines of two
// characters give four glyphs, not five.
std::vector<Glyph> Glyphs(const DisplayList& list)
{
    std::vector<Glyph> out;
    for (const GlyphRun& run : list.runs)
        out.insert(out.end(), run.glyphs.begin(), run.glyphs.end());
    return out;
}

std::vector<Glyph> LayGlyphs(const PcxRect& frame, std::u16string_view text, const TextFrameStyle& style,
                       std::vector<FormatRun> runs, std::vector<ParagraphFormat> paragraphs = {})
{
    DisplayList list;
    LayoutTextFrame(frame, text, style, FixedPitchMetrics(), list, runs, paragraphs);
    return Glyphs(list);
}

// The run is one UTF-16 unit long, which is enough for the kana and Latin letters in these tests
// but would not cover a surrogate pair.
FormatRun Turned(std::size_t at, std::int32_t degrees)
{
    FormatRun r{at, 1, {}};
    r.format.rotation = degrees;
    return r;
}

struct Cell {
    std::int32_t x, y, w, h;
};

// The index of the turned character serves both as an offset in the text and as an index into the
// glyphs. That holds only while each character of a case is one UTF-16 unit and gives one glyph.
struct TurnCase {
    const char* label;
    bool vertical;
    const char16_t* text;
    std::size_t turned;
    std::int32_t degrees;
    std::vector<Cell> cells;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.label; }

class TurnedCharacters : public ::testing::TestWithParam<TurnCase> {};

// 10 mm characters; a turned one takes the box of its turned cell, so the
// characters after it move on by that box and its line is as thick as it.
TEST_P(TurnedCharacters, TakeTheBoxOfTheirTurnedCell)
{
    const TurnCase& c = GetParam();
    const std::vector<Glyph> glyphs = LayGlyphs(c.vertical ? kTall : kWide, c.text, Fixed(c.vertical),
                                          {Turned(c.turned, c.degrees)});
    // Stops the test on a wrong count, because the loop indexes both lists with i.
    ASSERT_EQ(glyphs.size(), c.cells.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i].x, c.cells[i].x);
        EXPECT_EQ(glyphs[i].y, c.cells[i].y);
        EXPECT_EQ(glyphs[i].width, c.cells[i].w);
        EXPECT_EQ(glyphs[i].height, c.cells[i].h);
        // The angle is expected in the range 0 to 359; an input of -90 would give (-90 + 360) %
        // 360 = 270. Characters outside the run must stay upright.
        EXPECT_EQ(glyphs[i].rotation, i == c.turned ? (c.degrees % 360 + 360) % 360 : 0);
    }
}

// A square of 1000 turned by 330 degrees needs 1000 * (0.866 + 0.5) = 1366 each way. In rows the
// upright characters stand on the bottom of the line, so beside a box of 1414 they start at 1414 -
// 1000 = 414. In columns the box starts at 5000 - 1414 = 3586, and an upright character is centred
// in it at 3586 + 207 = 3793.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnedCharacters,
    ::testing::Values(
        // 45 degrees: a 10 mm square needs 14.14 mm either way.
        TurnCase{"row_45", false, u"あいう", 1, 45, {{0, 414, 1000, 1000}, {1000, 0, 1414, 1414}, {2414, 414, 1000, 1000}}},
        // A half-width letter on its side is as long as it was high.
        TurnCase{"row_half_width_90", false, u"AあB", 0, 90, {{0, 500, 1000, 500}, {1000, 0, 1000, 1000}, {2000, 0, 500, 1000}}},
        TurnCase{"row_180_keeps_the_box", false, u"あいう", 1, 180, {{0, 0, 1000, 1000}, {1000, 0, 1000, 1000}, {2000, 0, 1000, 1000}}},
        TurnCase{"row_330", false, u"あい", 1, 330, {{0, 366, 1000, 1000}, {1000, 0, 1366, 1366}}},
        // Columns run from the right edge; thinner characters keep to the middle.
        TurnCase{"column_45", true, u"あいう", 1, 45, {{3793, 0, 1000, 1000}, {3586, 1000, 1414, 1414}, {3793, 2414, 1000, 1000}}},
        TurnCase{"column_half_width_90", true, u"あAい", 1, 90, {{4000, 0, 1000, 1000}, {4250, 1000, 500, 1000}, {4000, 2000, 1000, 1000}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TurnedCharacters, TheNextLineStartsBelowTheTurnedBox)
{
    TextFrameStyle style = Fixed(false);
    style.lineSpacing = 20;
    const std::vector<Glyph> glyphs = LayGlyphs(kWide, u"あい\nう", style, {Turned(1, 45)});
    ASSERT_EQ(glyphs.size(), 3u);
    const Glyph& turned = glyphs[1];
    // The turned box is 1414 high, so the gap is 1414 * 20 / 100 = 282 units and the next line
    // starts 1696 below the top of the box. A gap taken from the character size would be only 200.
    EXPECT_EQ(glyphs[2].y, turned.y + turned.height + 1414 * 20 / 100)
        << "the gap is a share of the thickest line, and lines never overlap";
}

// The line is as thick as its 2000-unit character, which leaves the 1000-unit one 1000 units of
// play across the line. The base position decides how that play is divided.
struct BaseCase {
    const char* label;
    bool vertical;
    std::int32_t base;  // -1: none set
    std::int32_t small;  // x (columns) or y (rows) of the 10 mm character beside a 20 mm one
};
void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.label; }

class BasePositions : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BasePositions, PlaceSmallerCharactersAcrossTheLine)
{
    const BaseCase& c = GetParam();
    FormatRun large{1, 1, {}};
    large.format.size = 2000;
    std::vector<ParagraphFormat> paragraphs(1);
    // A base of -1 is not passed on. The field stays unset, so the default of the writing
    // direction applies: the bottom in rows, the middle in columns.
    if (c.base >= 0)
        paragraphs[0].basePosition = c.base;
    const std::vector<Glyph> glyphs = LayGlyphs(c.vertical ? kTall : kWide, u"あい", Fixed(c.vertical), {large}, paragraphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(c.vertical ? glyphs[0].x : glyphs[0].y, c.small);
    // Columns start at the right edge of the frame, so the large character begins at 5000 - 2000 =
    // 3000.
    EXPECT_EQ(c.vertical ? glyphs[1].x : glyphs[1].y, c.vertical ? 3000 : 0) << "the large one fills the line";
}

// In rows the small character starts at 1000, 500 or 0 below the top of the line. In columns the
// line begins at x = 3000, so the same three settings give 3000, 3000 + 500 and 3000 + 1000.
INSTANTIATE_TEST_SUITE_P(Table, BasePositions,
                         ::testing::Values(BaseCase{"row_default_bottom", false, -1, 1000},
                                           BaseCase{"row_bottom", false, 0, 1000},
                                           BaseCase{"row_middle", false, 1, 500},
                                           BaseCase{"row_top", false, 2, 0},
                                           BaseCase{"column_default_middle", true, -1, 3500},
                                           BaseCase{"column_bottom_is_left", true, 0, 3000},
                                           BaseCase{"column_middle", true, 1, 3500},
                                           BaseCase{"column_top_is_right", true, 2, 4000}),
                         [](const auto& info) { return std::string(info.param.label); });

struct AlignCase {
    const char* label;
    std::int32_t alignment;
    std::int32_t first, second;  // x of the two characters
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.label; }

class ParagraphAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(ParagraphAlignment, OverridesTheFramesOnlyInItsParagraph)
{
    const AlignCase& c = GetParam();
    ParagraphFormat second;
    second.alignment = c.alignment;
    // An untouched ParagraphFormat sets no alignment, so the first paragraph shows the frame's own
    // while only the second one is changed.
    const std::vector<Glyph> glyphs = LayGlyphs(kWide, u"あい\nうえ", Fixed(false), {}, {ParagraphFormat{}, second});
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].x, 0) << "the first paragraph keeps the frame's start alignment";
    EXPECT_EQ(glyphs[2].x, c.first);
    EXPECT_EQ(glyphs[3].x, c.second);
}

// Two characters take 2000 of the 9000 units. Centred, they start at 7000 / 2 = 3500, and at the
// end they start at 7000. The spread paragraph has a single line, which is also its last, so it
// stays at 0.
INSTANTIATE_TEST_SUITE_P(Table, ParagraphAlignment,
                         ::testing::Values(AlignCase{"start", 0, 0, 1000}, AlignCase{"centre", 1, 3500, 4500},
                                           AlignCase{"end", 2, 7000, 8000},
                                           AlignCase{"spread_last_line_at_start", 3, 0, 1000}),
                         [](const auto& info) { return std::string(info.param.label); });

// 両端揃え: every line of the paragraph fills the frame but its last one,
// which stays at the start; in rows and in columns.
TEST(ParagraphAlignment, SpreadLeavesTheLastLineOfEachParagraphAtTheStart)
{
    ParagraphFormat spread;
    spread.alignment = 3;
    for (const bool vertical : {false, true}) {
        // Eight ems a line: two full lines and "す。", then a paragraph of one short line.
        const PcxRect frame = vertical ? PcxRect{0, 0, 5000, 8500} : PcxRect{0, 0, 8500, 5000};
        DisplayList list;
        const std::vector<ParagraphFormat> paragraphs{spread, spread};
        LayoutTextFrame(frame, u"ことしもよろしくおねがいいたします。\nはい", Fixed(vertical), FixedPitchMetrics(), list,
                        {}, paragraphs);
        // One run is one line here: two full lines, the remainder of the first paragraph and the
        // second paragraph. The indexes below depend on this count.
        ASSERT_EQ(list.runs.size(), 4u);
        auto along = [&](const Glyph& g) { return vertical ? g.y : g.x; };
        const std::vector<Glyph>& full = list.runs[0].glyphs;
        EXPECT_EQ(along(full.front()), 0);
        // Eight characters fill 8000 of the 8500 units. Unless the remaining 500 are shared out
        // between them, the last one would end at 8000.
        EXPECT_EQ(along(full.back()) + 1000, 8500) << "a full line reaches the end";
        for (std::size_t n = 2; n < 4; ++n) {
            const std::vector<Glyph>& last = list.runs[n].glyphs;
            ASSERT_EQ(last.size(), 2u);
            EXPECT_EQ(along(last[0]), 0);
            EXPECT_EQ(along(last[1]), 1000) << "the last line is not spread";
        }
    }
}

// There are three paragraphs but two formats, so the third falls back on the frame's settings. The
// gap belongs to the line above it: the first line is followed by 100 % of 1000, which puts the
// second at 2000, and the third follows directly at 3000. Character spacing of 50 % puts え at 1000
// + 500 = 1500.
TEST(ParagraphSpacing, LineAndCharacterSpacingOfOneParagraph)
{
    ParagraphFormat first;
    first.lineSpacing = 100;
    ParagraphFormat second;
    second.charSpacing = 50;
    const std::vector<Glyph> glyphs = LayGlyphs(kWide, u"あい\nうえ\nお", Fixed(false), {}, {first, second});
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[1].x, 1000) << "the first paragraph keeps the frame's character spacing";
    EXPECT_EQ(glyphs[2].y, 2000) << "a full line's gap after the first paragraph's line";
    EXPECT_EQ(glyphs[3].x, 1500) << "half a character between the second paragraph's characters";
    EXPECT_EQ(glyphs[4].y, 3000) << "no gap after the second paragraph's line";
}

}  // namespace
