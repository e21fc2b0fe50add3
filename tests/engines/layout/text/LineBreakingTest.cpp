// Where text frames break their lines: 禁則 where restricted characters
// meet, Latin words and URLs, in rows and in columns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "layout/text/TextLayout.h"
#include "layout/text/VerticalForms.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::RunText;
using texttest::Utf8;

namespace {

constexpr std::int32_t kEm = 1000;

struct Laid {
    std::vector<std::u16string> lines;
    TextFrameResult result;
};

// The text in a frame `width` ems long along the lines and roomy across them.
Laid Lay(std::u16string_view text, std::int32_t halfEms, bool vertical, bool fit = false)
{
    TextFrameStyle style;
    style.vertical = vertical;
    style.charSize = kEm;
    style.fitToFrame = fit;
    const std::int32_t along = halfEms * kEm / 2, across = 30 * kEm;
    const PcxRect frame = vertical ? PcxRect{0, 0, across, along} : PcxRect{0, 0, along, across};
    DisplayList list;
    Laid laid;
    laid.result = LayoutTextFrame(frame, text, style, FixedPitchMetrics(), list);
    for (const GlyphRun& run : list.runs)
        laid.lines.push_back(RunText(run));
    return laid;
}

std::string Joined(const std::vector<std::u16string>& lines)
{
    std::string out;
    for (const std::u16string& line : lines)
        out += Utf8(line) + " | ";
    return out;
}

struct KinsokuCase {
    const char* label;
    std::u16string_view text;
};
void PrintTo(const KinsokuCase& c, std::ostream* os) { *os << c.label; }

class Kinsoku : public ::testing::TestWithParam<KinsokuCase> {};

// Every width from two to eight ems, rows and columns: no line starts with a
// closing mark, small kana, ー or ！？, and none ends with an opening
// bracket, wherever the frame has room for that; where it has not, the
// layout says it overflows. The text always stays whole and in order.
TEST_P(Kinsoku, NoLineStartsOrEndsWithARestrictedCharacter)
{
    const KinsokuCase& c = GetParam();
    for (const bool vertical : {true, false}) {
        for (std::int32_t halfEms = 4; halfEms <= 16; ++halfEms) {
            const Laid laid = Lay(c.text, halfEms, vertical);
            SCOPED_TRACE(std::string(vertical ? "vertical " : "horizontal ") + std::to_string(halfEms) +
                         " half ems: " + Joined(laid.lines));
            // Blanks at a break are dropped; everything else stays in order.
            std::u16string all, text(c.text);
            for (const std::u16string& line : laid.lines)
                all += line;
            std::erase(all, u' ');
            std::erase(text, u' ');
            EXPECT_EQ(Utf8(all), Utf8(text));
            bool kept = true;
            for (std::size_t n = 0; n < laid.lines.size(); ++n) {
                const std::u16string& line = laid.lines[n];
                ASSERT_FALSE(line.empty());
                if (n > 0 && IsLineStartProhibited(line.front()))
                    kept = false;
                if (n + 1 < laid.lines.size() && IsLineEndProhibited(line.back()))
                    kept = false;
            }
            // Four ems hold every restricted cluster of these texts with the character before it.
            if (halfEms >= 8) {
                EXPECT_TRUE(kept);
                EXPECT_FALSE(laid.result.overflow);
            } else {
                EXPECT_TRUE(kept || laid.result.overflow) << "a broken rule must be reported";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Kinsoku,
    ::testing::Values(KinsokuCase{"full_stop_and_bracket", u"あいうえ。」かきく"},
                      KinsokuCase{"two_exclamations", u"あいうえ！！かきく"},
                      KinsokuCase{"question_exclamation", u"あいうえ？！かきく"},
                      KinsokuCase{"long_vowel_full_stop", u"あいうえー。かきく"},
                      KinsokuCase{"small_tsu_full_stop", u"あいうえっ。かきく"},
                      KinsokuCase{"two_closing_brackets", u"あいうえ』」かきく"},
                      KinsokuCase{"paren_full_stop", u"あいうえ）。かきく"},
                      KinsokuCase{"two_small_kana", u"あいうえゃっかきく"},
                      KinsokuCase{"three_closing", u"あいうえ。」）かきく"},
                      KinsokuCase{"two_opening_brackets", u"あいう「『かきく"},
                      KinsokuCase{"paren_and_bracket_open", u"あいう（「かきく"},
                      KinsokuCase{"lenticular_and_bracket", u"あいう【「かきく"},
                      KinsokuCase{"greeting_exclaims", u"今年もたくさん遊びましょうね！！「ちょっと」だけでも"},
                      KinsokuCase{"new_year_quote", u"「明けましておめでとう。」と申し上げます。"},
                      KinsokuCase{"half_width_kana", u"ｼｮｯﾌﾟ｡ｱﾘｶﾞﾄｳ｣ｺﾞｻﾞｲﾏｽ､ｹﾞﾝｷ"},
                      KinsokuCase{"mixed_latin", u"今年は「Happy New Year！」と書きました。"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(KinsokuTooNarrow, ALineThatCannotKeepTheRulesIsReported)
{
    for (const bool vertical : {true, false}) {
        // One em: 。 can only stand alone at the head of a line.
        Laid laid = Lay(u"あ。", 2, vertical);
        EXPECT_TRUE(laid.result.overflow);
        ASSERT_EQ(laid.lines.size(), 2u);
        // Two ems hold え。 together.
        laid = Lay(u"あいうえ。", 4, vertical);
        EXPECT_FALSE(laid.result.overflow) << Joined(laid.lines);
        EXPECT_EQ(Utf8(laid.lines.back()), Utf8(u"え。"));
    }
}

TEST(KinsokuFitToFrame, TheFittedGreetingKeepsTheRules)
{
    TextFrameStyle style;
    style.fitToFrame = true;
    for (const PcxRect frame : {PcxRect{0, 0, 3000, 4000}, PcxRect{0, 0, 2500, 6000}, PcxRect{0, 0, 5000, 3500}}) {
        DisplayList list;
        const TextFrameResult r =
            LayoutTextFrame(frame, u"「明けましておめでとう。」と申し上げます。", style, FixedPitchMetrics(), list);
        EXPECT_FALSE(r.overflow);
        for (std::size_t n = 1; n < list.runs.size(); ++n)
            EXPECT_FALSE(IsLineStartProhibited(list.runs[n].glyphs.front().ch)) << Utf8(RunText(list.runs[n]));
    }
}

struct LatinCase {
    const char* label;
    std::u16string_view text;
    std::int32_t halfEms;
    std::vector<std::u16string_view> lines;
};
void PrintTo(const LatinCase& c, std::ostream* os) { *os << c.label; }

class LatinWords : public ::testing::TestWithParam<LatinCase> {};

TEST_P(LatinWords, BreakBetweenWordsAndAfterUrlSeparators)
{
    const LatinCase& c = GetParam();
    for (const bool vertical : {true, false}) {
        const Laid laid = Lay(c.text, c.halfEms, vertical);
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        std::vector<std::string> expected, got;
        for (std::u16string_view line : c.lines)
            expected.push_back(Utf8(std::u16string(line)));
        for (const std::u16string& line : laid.lines)
            got.push_back(Utf8(line));
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(laid.result.overflow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LatinWords,
    ::testing::Values(
        LatinCase{"words_at_blanks", u"It was a wonderful year", 10, {u"It was a", u"wonderful", u"year"}},
        LatinCase{"url_after_separators", u"https://www.example.com/greeting", 20,
                  {u"https://www.example.", u"com/greeting"}},
        LatinCase{"url_fitting_a_line_moves_whole", u"詳しくはhttps://example.jp/", 20,
                  {u"詳しくは", u"https://example.jp/"}},
        LatinCase{"mail_after_at", u"yamada.taro@example.co.jp", 16, {u"yamada.taro@", u"example.co.jp"}},
        LatinCase{"japanese_then_word", u"新年のごあいさつ wonderful", 20, {u"新年のごあいさつ", u"wonderful"}},
        LatinCase{"word_longer_than_a_line", u"Supercalifragilistic", 10, {u"Supercalif", u"ragilistic"}},
        LatinCase{"number_kept_whole", u"令和8年は2026年です", 10, {u"令和8年は", u"2026年です"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
