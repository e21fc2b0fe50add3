// Text frames with character formats (mixed sizes, colours, fonts, 縦中横)
// and the frame-wide effects (shadow, underline, fill, scaling, rotation).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "TextTestSupport.h"
#include "layout/core/RecordText.h"
#include "layout/text/TextLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::RunText;
using texttest::Utf8;

namespace {

// Lays the text out with default fixed-pitch metrics into an empty list, so expected positions can
// be worked out by hand. The layout's result is dropped here; a test that needs the overflow flag
// or the line count must call LayoutTextFrame itself, as must one with its own metrics.
DisplayList Lay(const PcxRect& frame, std::u16string_view text, const TextFrameStyle& style,
                std::vector<FormatRun> runs = {})
{
    DisplayList list;
    LayoutTextFrame(frame, text, style, FixedPitchMetrics(), list, runs);
    return list;
}

// Lengths are in hundredths of a millimetre, so a size of 1000 is a 10 mm character. The other
// fields keep the style's defaults; tests add spacing or effects to the returned copy.
TextFrameStyle Fixed(bool vertical, std::int32_t size)
{
    TextFrameStyle s;
    s.vertical = vertical;
    s.charSize = size;
    return s;
}

// start and length count UTF-16 units of the text from zero. With just the size set, the run
// changes nothing else about its characters.
FormatRun SizeRun(std::size_t start, std::size_t length, std::int32_t size)
{
    FormatRun r{start, length, {}};
    r.format.size = size;
    return r;
}

// The row takes the height of its largest character, 2000, so the 1000 high neighbours start at y
// = 2000 - 1000. Along the row each character advances by its own size: 0, then 1000, then 1000 +
// 2000 = 3000.
TEST(CharacterFormats, LargerCharactersThickenTheRowAndStandOnItsBottom)
{
    FormatRun big = SizeRun(1, 1, 2000);
    big.format.color = 0x0000FFu;
    big.format.face = u"ＭＳ ゴシック";
    big.format.bold = true;
    const DisplayList list = Lay({0, 0, 9000, 5000}, u"あいう", Fixed(false, 1000), {big});
    ASSERT_EQ(list.runs.size(), 3u) << "a run per change of format";
    const Glyph& a = list.runs[0].glyphs[0];
    const Glyph& i = list.runs[1].glyphs[0];
    const Glyph& u = list.runs[2].glyphs[0];
    EXPECT_EQ(i.y, 0);
    EXPECT_EQ(i.height, 2000);
    EXPECT_EQ(a.y, 1000) << "small characters stand on the row's bottom";
    EXPECT_EQ(i.x, 1000);
    EXPECT_EQ(u.x, 3000);
    EXPECT_EQ(list.runs[1].color, 0x0000FFu);
    EXPECT_EQ(Utf8(list.runs[1].font.face), Utf8(u"ＭＳ ゴシック"));
    EXPECT_TRUE(list.runs[1].font.bold);
    // The third character lies outside the run, so the bold face must not leak into it.
    EXPECT_FALSE(list.runs[2].font.bold);
}

// In vertical text the shared dimension is the column's width. The first column is 2000 wide and
// ends at the frame's right edge, giving x = 6000 - 2000 = 4000; the 1000 wide character is
// centred at 4000 + (2000 - 1000) / 2 = 4500.
TEST(CharacterFormats, ColumnsAreAsWideAsTheirLargestCharacterAndCentreTheRest)
{
    TextFrameStyle style = Fixed(true, 1000);
    style.lineSpacing = 50;
    // "あい" in the first column (い at 20 mm), "う" in the second after the line feed.
    const DisplayList list = Lay({0, 0, 6000, 9000}, u"あい\nう", style, {SizeRun(1, 1, 2000)});
    ASSERT_EQ(list.runs.size(), 3u);
    EXPECT_EQ(list.runs[1].glyphs[0].x, 4000);
    EXPECT_EQ(list.runs[0].glyphs[0].x, 4500) << "centred in the 20 mm column";
    // The next column starts after 20 mm plus 50 % of it.
    EXPECT_EQ(list.runs[2].glyphs[0].x, 6000 - 2000 - 1000 - 1000);
}

// Line breaking has to add up the sizes of the runs, not the frame's size. The first two
// characters take 1000 + 2000 and fill the 3000 wide row, so the third one wraps.
TEST(CharacterFormats, ALargerRunBreaksTheLineEarlier)
{
    TextFrameStyle style = Fixed(false, 1000);
    style.lineSpacing = 30;
    // Without the format "あいう" would fill the 30 mm row.
    const DisplayList list = Lay({0, 0, 3000, 9000}, u"あいうえ", style, {SizeRun(1, 1, 2000)});
    // The bars mark run borders, not row borders: the first two runs share a row and the third is
    // the whole second row.
    std::u16string rows;
    for (const GlyphRun& run : list.runs)
        rows += RunText(run) + u"|";
    EXPECT_EQ(Utf8(rows), Utf8(u"あ|い|うえ|"));
    EXPECT_EQ(list.runs[2].glyphs[0].y, 2000 + 600) << "second row after the 20 mm row and its 30 % gap";
}

// Advances come from the run's own face and weight. At size 1000 the wide face advances 1500 per
// character, so the two characters from x = 1000 put the next ones at 2500 and 4000; in bold the
// advance is 1600 and they land at 2600 and 4200.
TEST(CharacterFormats, RunsAreMeasuredInTheirOwnFace)
{
    FixedPitchMetrics metrics;
    // The layout below has to receive this same object. Lay would create fresh metrics that know
    // nothing of this face.
    metrics.SetFacePitch(u"Wide", {150, 75, 10});
    FormatRun wide{1, 2, {}};
    wide.format.face = u"Wide";
    FormatRun wideBold = wide;
    wideBold.format.bold = true;
    struct Case {
        FormatRun run;
        std::int32_t expectedX[4];
    } cases[] = {
        {wide, {0, 1000, 2500, 4000}},
        {wideBold, {0, 1000, 2600, 4200}},
    };
    for (const Case& c : cases) {
        DisplayList list;
        const FormatRun runs[] = {c.run};
        LayoutTextFrame({0, 0, 9000, 2000}, u"あいうえ", Fixed(false, 1000), metrics, list, runs);
        std::vector<std::int32_t> xs;
        // The change of face splits the row into several runs, so their glyphs are flattened
        // before the positions are compared.
        for (const GlyphRun& run : list.runs)
            for (const Glyph& g : run.glyphs)
                xs.push_back(g.x);
        EXPECT_EQ(xs, std::vector<std::int32_t>(std::begin(c.expectedX), std::end(c.expectedX)));
    }
}

// A decoration set on a run covers that run's extent: the middle character spans x = 1000 to 2000,
// and so does its underline. The underline takes the run's fill colour, the same value that tints
// the box.
TEST(CharacterFormats, UnderlineShadowAndFillFollowTheirRuns)
{
    FormatRun marked{1, 1, {}};
    marked.format.underline = 3;
    marked.format.shadow = true;
    marked.format.shadowColor = 0x808080u;
    marked.format.fillColor = 0x0000FFu;
    marked.format.fill = 50;
    TextFrameStyle style = Fixed(false, 1000);
    const DisplayList list = Lay({0, 0, 9000, 2000}, u"あいう", style, {marked});
    ASSERT_EQ(list.lines.size(), 1u);
    const LineItem& line = list.lines[0];
    EXPECT_EQ(line.x1, 1000);
    EXPECT_EQ(line.x2, 2000);
    EXPECT_EQ(line.style, 3);
    EXPECT_EQ(line.color, 0x0000FFu);
    ASSERT_EQ(list.boxes.size(), 1u) << "only the marked run is filled";
    EXPECT_EQ(list.boxes[0].rect.left, 1000);
    std::vector<const GlyphRun*> shadows;
    // Shadows are runs of their own in the display list, told apart here by their colour, which
    // the text itself does not use.
    for (const GlyphRun& run : list.runs)
        if (run.color == 0x808080u)
            shadows.push_back(&run);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(Utf8(RunText(*shadows[0])), Utf8(u"い"));
    EXPECT_GT(shadows[0]->glyphs[0].x, 1000);

    // A run can also switch the frame's underline and shadow off.
    style.effects.underline = 1;
    style.effects.shadow = true;
    // An explicit zero or false has to win over the frame's setting, which is different from
    // leaving the field unset. The first character therefore loses both effects while the other
    // two keep them.
    FormatRun plain{0, 1, {}};
    plain.format.underline = 0;
    plain.format.shadow = false;
    const DisplayList framed = Lay({0, 0, 9000, 2000}, u"あいう", style, {plain});
    ASSERT_EQ(framed.lines.size(), 1u);
    EXPECT_EQ(framed.lines[0].x1, 1000) << "the rest of the row keeps the frame's underline";
    // The text gives two runs, the plain character and the remaining pair, and the shadow of that
    // pair is the third.
    EXPECT_EQ(framed.runs.size(), 3u) << "one shadow, for the frame's run";
}

// One row of the table. The text has a default, so a case names its own just when it needs a line
// feed.
struct PairCase {
    const char* label;
    bool vertical;
    FormatRun run;
    std::u16string expected;
    std::u16string text = u"第12回";
};
// googletest finds this overload through the type's namespace and prints the label on failure in
// place of the raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.label; }

class TateChuYokoRuns : public ::testing::TestWithParam<PairCase> {};

// RunText puts brackets around a combined cell, so a single string comparison shows both which
// characters were joined and that none was lost or reordered.
TEST_P(TateChuYokoRuns, SetTwoToFourCharactersInOneCellOnlyInVerticalText)
{
    const PairCase& c = GetParam();
    const DisplayList list = Lay({0, 0, 9000, 9000}, c.text, Fixed(c.vertical, 1000), {c.run});
    std::u16string text;
    for (const GlyphRun& run : list.runs)
        text += RunText(run);
    EXPECT_EQ(Utf8(text), Utf8(c.expected));
}

// Only requests a combined cell; whether one results depends on the text direction, the length and
// the characters covered.
FormatRun Pair(std::size_t start, std::size_t length)
{
    FormatRun r{start, length, {}};
    r.format.tateChuYoko = true;
    return r;
}

// Labels become part of the test names, so they must be unique and hold just letters, digits and
// underscores. The run of five reaches one past the four-character text and still gives no cell,
// so its length is not trimmed to a permitted four. A line feed inside the run also prevents the
// cell, and the feed itself leaves no glyph.
INSTANTIATE_TEST_SUITE_P(Table, TateChuYokoRuns,
                         ::testing::Values(PairCase{"vertical_pair", true, Pair(1, 2), u"第[12]回"},
                                           PairCase{"horizontal_ignored", false, Pair(1, 2), u"第12回"},
                                           PairCase{"three_characters", true, Pair(1, 3), u"第[12回]"},
                                           PairCase{"four_characters", true, Pair(0, 4), u"[第12回]"},
                                           PairCase{"five_characters_stay_apart", true, Pair(0, 5), u"第12回"},
                                           PairCase{"line_feed_inside_stays_apart", true, Pair(0, 3), u"第2回", u"第\n2回"},
                                           PairCase{"run_past_the_end", true, Pair(3, 9), u"第12回"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The first run asks for 50 characters but has one left to cover, and the second starts behind the
// end and has no effect. Two runs remain, the plain character and the enlarged one.
TEST(CharacterFormats, RunsBeyondTheTextAreCut)
{
    const DisplayList list = Lay({0, 0, 9000, 9000}, u"あい", Fixed(false, 1000), {SizeRun(1, 50, 2000), SizeRun(7, 3, 500)});
    ASSERT_EQ(list.runs.size(), 2u);
    EXPECT_EQ(list.runs[1].size, 2000);
}

// Effects from the record, each behind its flag bit.
struct EffectCase {
    const char* label;
    std::int32_t flags;
    std::int32_t direction;  // 1 vertical, 2 horizontal
    std::int32_t underline, fill, vScale, hScale, rotation, shadowOn;
    // Expected sizes of the three item lists. A shadow adds to runs, an underline to lines and a
    // fill to boxes.
    std::size_t runs, lines, boxes;
    std::int32_t listRotation;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.label; }

class TextEffectsFromRecord : public ::testing::TestWithParam<EffectCase> {};

// Value initialisation zeroes the fields not set here, so a case differs from another just in what
// its row passes in.
PcxAreaRecord TextRecord(const EffectCase& c)
{
    PcxAreaRecord r{};
    r.areaType = 6;
    r.rect = {0, 0, 8000, 8000};
    r.charSize = 1000;
    r.writingDirection = c.direction;
    r.flags = c.flags;
    r.underlineStyle = c.underline;
    r.textFill = c.fill;
    r.verticalScale = c.vScale;
    r.horizontalScale = c.hScale;
    r.rotation = c.rotation;
    r.textShadowOn = c.shadowOn;
    r.textShadowColor = 0x808080;
    r.textDecorationColor = 0x0000FF;
    return r;
}

TEST_P(TextEffectsFromRecord, AddTheirItems)
{
    const EffectCase& c = GetParam();
    const PcxAreaRecord r = TextRecord(c);
    const DisplayList list = Lay(r.rect, u"あいう", StyleFromRecord(r));
    EXPECT_EQ(list.runs.size(), c.runs);
    EXPECT_EQ(list.lines.size(), c.lines);
    EXPECT_EQ(list.boxes.size(), c.boxes);
    EXPECT_EQ(list.rotation, c.listRotation);
}

// The plain case stores an underline, a fill and a rotation, yet without flags none of them shows.
// Bit 0x20 opens both underline and fill, and 0x10 the rotation. The shadow follows textShadowOn
// and needs no flag. A fill of 5 is out of range and gives no box, while a rotation of 390 is
// reduced by a full turn to 30.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEffectsFromRecord,
    ::testing::Values(EffectCase{"plain", 0, 2, 3, 50, 100, 100, 30, 0, 1, 0, 0, 0},
                      EffectCase{"underline_and_fill", 0x20, 2, 3, 50, 100, 100, 0, 0, 1, 1, 1, 0},
                      EffectCase{"fill_out_of_range", 0x20, 2, 0, 5, 100, 100, 0, 0, 1, 0, 0, 0},
                      EffectCase{"shadow", 0, 1, 0, 0, 100, 100, 0, 1, 2, 0, 0, 0},
                      EffectCase{"rotation", 0x10, 2, 0, 0, 100, 100, 390, 0, 1, 0, 0, 30}),
    [](const auto& info) { return std::string(info.param.label); });

// List order is paint order, so the shadow has to come before its text or it would cover it. Both
// offsets are positive, which moves it right and down.
TEST(TextEffects, ShadowLiesUnderTheTextAndOffset)
{
    TextFrameStyle style = Fixed(false, 1600);
    style.effects.shadow = true;
    style.effects.shadowColor = 0x808080;
    const DisplayList list = Lay({0, 0, 8000, 8000}, u"あ", style);
    ASSERT_EQ(list.runs.size(), 2u);
    EXPECT_EQ(list.runs[0].color, 0x808080u) << "drawn first";
    EXPECT_EQ(list.runs[0].glyphs[0].x, list.runs[1].glyphs[0].x + 100);
    EXPECT_EQ(list.runs[0].glyphs[0].y, list.runs[1].glyphs[0].y + 100);
}

TEST(TextEffects, UnderlineRunsUnderRowsAndBesideColumns)
{
    for (bool vertical : {false, true}) {
        TextFrameStyle style = Fixed(vertical, 1000);
        style.effects.underline = 2;
        style.effects.decorationColor = 0x00FF00;
        const DisplayList list = Lay({0, 0, 8000, 8000}, u"あい", style);
        ASSERT_EQ(list.lines.size(), 1u);
        const LineItem& l = list.lines[0];
        const PcxRect b = list.runs[0].Bounds();
        if (vertical) {
            EXPECT_EQ(l.x1, b.right + 50);
            EXPECT_EQ(l.x2, l.x1);
            EXPECT_EQ(l.y2 - l.y1, 2000);
        } else {
            EXPECT_EQ(l.y1, b.bottom + 50);
            EXPECT_EQ(l.x2 - l.x1, 2000);
        }
        EXPECT_EQ(l.style, 2);
        EXPECT_EQ(l.color, 0x00FF00u);
    }
}

// At 50 % the channels at 0 rise halfway to white, to 0x80, and the one at 0xFF stays, turning
// 0x0000FF into 0x8080FF. A fill of 103 selects pattern 3 and keeps the colour untinted.
TEST(TextEffects, FillTintsTheColourOrCarriesThePattern)
{
    TextFrameStyle style = Fixed(false, 1000);
    style.effects.decorationColor = 0x0000FF;
    style.effects.fill = 50;
    DisplayList list = Lay({0, 0, 8000, 8000}, u"あ", style);
    ASSERT_EQ(list.boxes.size(), 1u);
    EXPECT_EQ(list.boxes[0].fillColor, 0x8080FFu);
    EXPECT_EQ(list.boxes[0].pattern, 0);
    EXPECT_TRUE(list.boxes[0].rect == list.runs[0].Bounds());
    style.effects.fill = 103;
    list = Lay({0, 0, 8000, 8000}, u"あ", style);
    EXPECT_EQ(list.boxes[0].fillColor, 0x0000FFu);
    EXPECT_EQ(list.boxes[0].pattern, 3);
}

// Flag 0x40 switches the two scales on. At size 1000 the cell becomes 500 wide and 2000 high, so
// the second glyph advances by 500 in a row but by 2000 in a column.
TEST(TextEffects, ScalingStretchesAlongAndAcrossTheLine)
{
    PcxAreaRecord r{};
    r.rect = {0, 0, 8000, 8000};
    r.charSize = 1000;
    r.flags = 0x40;
    r.verticalScale = 200;
    r.horizontalScale = 50;
    for (std::int32_t direction : {1, 2}) {
        r.writingDirection = direction;
        const DisplayList list = Lay(r.rect, u"あい", StyleFromRecord(r));
        ASSERT_EQ(list.runs.size(), 1u);
        const Glyph& g = list.runs[0].glyphs[1];
        // The page's axes: 50 % wide and 200 % high in either direction.
        EXPECT_EQ(list.runs[0].glyphs[0].width, 500) << direction;
        EXPECT_EQ(list.runs[0].glyphs[0].height, 2000) << direction;
        if (direction == 2)
            EXPECT_EQ(g.x, 500);
        else
            EXPECT_EQ(g.y, 2000);
    }
}

// Frames read from their records set two-digit numbers upright in one cell
// in vertical text; rows keep the digits as they are.
TEST(TateChuYokoFromRecord, TwoDigitNumbersOfEveryVerticalFrame)
{
    PcxAreaRecord r{};
    r.areaType = 6;
    r.rect = {0, 0, 1000, 9000};
    r.charSize = 1000;
    r.writingDirection = 1;
    DisplayList list = Lay(r.rect, u"12月31日", StyleFromRecord(r));
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(Utf8(RunText(list.runs[0])), Utf8(u"[12]月[31]日"));
    EXPECT_EQ(list.runs[0].glyphs[0].orientation, Orientation::TateChuYoko);
    // Four digits in a row and single digits stay apart; a cell is made for exactly two. The list
    // is a temporary that lives until the end of this statement, long enough for RunText to copy
    // the characters.
    EXPECT_EQ(Utf8(RunText(Lay(r.rect, u"2027年1月1日", StyleFromRecord(r)).runs[0])), Utf8(u"2027年1月1日"));

    r.writingDirection = 2;
    r.rect = {0, 0, 9000, 1000};
    list = Lay(r.rect, u"12月31日", StyleFromRecord(r));
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(Utf8(RunText(list.runs[0])), Utf8(u"12月31日"));
}

struct FontNameCase {
    const char* label;
    std::u16string name;
    std::u16string face;
    bool bold, italic;
};
void PrintTo(const FontNameCase& c, std::ostream* os) { *os << c.label; }

class FontNames : public ::testing::TestWithParam<FontNameCase> {};

// The name is split at the comma into face and style. Bold and italic can both follow it, parted
// by a space; without a comma the whole name is the face and neither style is set.
TEST_P(FontNames, GiveFaceAndStyle)
{
    const RunFont f = FontFromName(GetParam().name);
    EXPECT_EQ(Utf8(f.face), Utf8(GetParam().face));
    EXPECT_EQ(f.bold, GetParam().bold);
    EXPECT_EQ(f.italic, GetParam().italic);
}

INSTANTIATE_TEST_SUITE_P(Table, FontNames,
                         ::testing::Values(FontNameCase{"regular", u"ＭＳ 明朝,標準", u"ＭＳ 明朝", false, false},
                                           FontNameCase{"italic", u"ＭＳ 明朝,斜体", u"ＭＳ 明朝", false, true},
                                           FontNameCase{"bold", u"ＭＳ 明朝,太字", u"ＭＳ 明朝", true, false},
                                           FontNameCase{"bold_italic", u"ＭＳ 明朝,太字 斜体", u"ＭＳ 明朝", true, true},
                                           FontNameCase{"no_style", u"和文ﾌｫﾝﾄ", u"和文ﾌｫﾝﾄ", false, false},
                                           FontNameCase{"empty", u"", u"", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
