// Text frames lay out grapheme clusters: a surrogate pair, a character with
// combining marks or a variation selector is one cell, measured, broken and
// formatted as one character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "layout/text/AddressLayout.h"
#include "layout/text/TextLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::Utf8;

namespace {

// Each line's glyphs, "/" between glyphs and "|" between lines.
std::u16string Cells(const DisplayList& list)
{
    // A glyph keeps the first UTF-16 unit of its cluster in ch and the remaining units in tail, so
    // both are needed to get the character back. A pair split over two glyphs would show a slash
    // between its halves.
    std::u16string out;
    for (const GlyphRun& run : list.runs) {
        if (!out.empty())
            out += u'|';
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            const Glyph& g = run.glyphs[i];
            if (i)
                out += u'/';
            out += g.ch;
            out += g.tail;
        }
    }
    return out;
}

struct CellCase {
    const char* label;
    std::u16string text;
    bool vertical;
    PcxRect frame;
    std::u16string cells;
    std::int32_t lastAlong;  // where the last glyph starts along its line
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.label; }

class ClusterCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(ClusterCells, OneCellPerCharacter)
{
    const CellCase& c = GetParam();
    TextFrameStyle style;
    style.vertical = c.vertical;
    style.charSize = 1000;
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutTextFrame(c.frame, c.text, style, metrics, list);
    EXPECT_EQ(Utf8(Cells(list)), Utf8(c.cells));
    // Both checks must come before back(), which is undefined on an empty vector.
    ASSERT_FALSE(list.runs.empty());
    ASSERT_FALSE(list.runs.back().glyphs.empty());
    const Glyph& last = list.runs.back().glyphs.back();
    EXPECT_EQ(c.vertical ? last.y : last.x, c.lastAlong);
}

constexpr PcxRect kColumn{0, 0, 1000, 10000};
// One character a column, with room for three columns.
constexpr PcxRect kOneCharacter{0, 0, 3000, 1000};

// The last position shows that second halves and marks add no width. In 𠮷野家 the last character
// starts at 2000, not 3000; in the Latin case four half-width cells come before the s, so it
// starts at 4 * 500 = 2000. In the frame that is one character high, each cell opens a new column
// and the last one starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ClusterCells,
    ::testing::Values(
        CellCase{"surrogate_pair_is_one_full_width_cell", u"𠮷野家", true, kColumn, u"𠮷/野/家", 2000},
        CellCase{"one_character_frame_keeps_the_pair_whole", u"𠮷野", true, kOneCharacter, u"𠮷|野", 0},
        CellCase{"combining_kana_mark", u"か\u309Aき", true, kColumn, u"か\u309A/き", 1000},
        CellCase{"combining_mark_in_one_character_frame", u"か\u309Aき", true, kOneCharacter, u"か\u309A|き", 0},
        CellCase{"combining_acute_on_latin", u"Cafe\u0301s", false, {0, 0, 10000, 1000}, u"C/a/f/e\u0301/s", 2000},
        CellCase{"variation_selector", u"葛\U000E0100城", true, kColumn, u"葛\U000E0100/城", 1000},
        CellCase{"pair_with_variation_selector", u"𠮷\U000E0100田", true, kOneCharacter, u"𠮷\U000E0100|田", 0},
        CellCase{"crlf_still_breaks_the_line", u"𠮷\r\n野", true, {0, 0, 3000, 10000}, u"𠮷|野", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// The run covers two UTF-16 units in each text. For 12 these are two characters that may share a
// cell; for the others they are already one character, and joining them as two would break it up.
TEST(ClusterCells, TateChuYokoNeverTakesAPairOrAMarkApart)
{
    TextFrameStyle style;
    style.charSize = 1000;
    FixedPitchMetrics metrics;
    for (const std::u16string text : {u"𠮷あ", u"e\u0301あ", u"12"}) {
        FormatRun run;
        run.start = 0;
        run.length = 2;
        run.format.tateChuYoko = true;
        const std::vector<FormatRun> runs{run};
        DisplayList list;
        LayoutTextFrame(kColumn, text, style, metrics, list, runs);
        ASSERT_FALSE(list.runs.empty());
        // A nonzero ch2 marks a cell that holds a second character beside the first.
        const bool grouped = list.runs[0].glyphs[0].ch2 != 0;
        EXPECT_EQ(grouped, text == u"12") << Utf8(text);
    }
}

// Eleven UTF-16 units give seven cells: 𠮷 takes two units, か with its mark two, and 葛 with its
// selector three. Turning the cells back into text must lose none of them.
TEST(ClusterCells, CellsDescribeTheTextTheyCameFrom)
{
    const std::u16string text = u"𠮷野家のか\u309Aと葛\U000E0100";
    const CellText cells = ToCells(text);
    EXPECT_EQ(cells.size(), 7u);
    EXPECT_EQ(Utf8(DescribeCells(cells)), Utf8(text));
}

}  // namespace

namespace {

// Names and addresses on the address side: 𠮷田 and 葛󠄀飾 keep their
// characters whole, one glyph each.
TEST(ClusterCells, AddressSideKeepsClustersWhole)
{
    AddressContext context;
    FixedPitchMetrics metrics;
    DisplayList list;
    const PcxAreaRecord address = texttest::AddressRecord(1, texttest::kAddressFrame);
    // The address and the name are laid out into the same list, so the loop and the counts below
    // cover both areas.
    LayoutAddressSideArea(address, {{1, 0, u"東京都葛\U000E0100飾区𠮷野町1-2"}}, context, metrics, list);
    const PcxAreaRecord name = texttest::AddressRecord(2, texttest::kNameFrame);
    LayoutAddressSideArea(name, {{5, 0, u"𠮷田"}, {6, 0, u"花子"}}, context, metrics, list);
    std::size_t pairs = 0, selectors = 0;
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs) {
            // A low surrogate can never be the first unit of a whole character, and a high one
            // needs its partner in the tail.
            EXPECT_FALSE(g.ch >= 0xDC00 && g.ch <= 0xDFFF) << "a glyph of half a pair";
            EXPECT_FALSE(g.ch >= 0xD800 && g.ch <= 0xDBFF && g.tail.empty()) << "a glyph of half a pair";
            pairs += g.tail.size() >= 1 && g.ch >= 0xD800 && g.ch <= 0xDBFF ? 1 : 0;
            selectors += g.tail.find(u"\U000E0100") != std::u16string::npos ? 1 : 0;
        }
    // One 𠮷 comes from the address and one from the surname. 葛 is a single unit with its selector
    // in the tail, so it raises only the count of selectors.
    EXPECT_EQ(pairs, 2u);
    EXPECT_EQ(selectors, 1u);
    EXPECT_EQ(Utf8(texttest::ElementGlyphText(list, 5, 0)), Utf8(u"𠮷田"));
}

}  // namespace
