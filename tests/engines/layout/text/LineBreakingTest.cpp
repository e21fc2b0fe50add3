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
            // Cells shared by two characters are written between [ ].
            std::erase(all, u'[');
            std::erase(all, u']');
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
        LatinCase{"number_kept_whole", u"令和8年は2026年です", 10, {u"令和8年は", u"2026年です"}},
        LatinCase{"accented_words", u"Joyeux Noël et bonne année", 12, {u"Joyeux Noël", u"et bonne", u"année"}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- JIS X 4051's classes in greetings ----
//
// The rules as a typesetter reads them, written out here apart from the
// layout's own table: what may not start a line, what may not end one, and
// what is never parted (a number's digits with its decimal or thousands
// separator, ―― and ……, a Latin word's letters, accented ones included).

bool NoLineStart(char16_t c)
{
    return std::u16string_view(u"‼⁉⁇⁈！？!?、。，．,.」』）］｝〕〉》】’”)]}ー〜～ゝゞヽヾ々・：；:;℃％%‰°′″￠¢"
                               u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ")
               .find(c) != std::u16string_view::npos;
}
bool NoLineEnd(char16_t c) { return std::u16string_view(u"「『（［｛〔〈《【‘“([{￥¥＄$＃#￡£€№〒").find(c) != std::u16string_view::npos; }
bool IsDigitChar(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }
bool IsNumberSeparator(char16_t c) { return std::u16string_view(u".,．，:：").find(c) != std::u16string_view::npos; }
bool IsLatinLetterChar(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
// Letters and digits of a word, a floor or a code, in half or full width (Ｂ, ３Ｆ, A4).
bool IsWordChar(char16_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = static_cast<char16_t>(c - 0xFEE0);
    return IsLatinLetterChar(c) || IsDigitChar(c);
}

// Which rule a break between `before` (the end of one line) and `after` (the
// start of the next) breaks; empty when none. `text` is the whole text, and
// `at` where `after` stands in it.
std::string BrokenRule(std::u16string_view text, std::size_t at)
{
    const char16_t a = text[at - 1], b = text[at];
    const char16_t beforeA = at >= 2 ? text[at - 2] : 0, afterB = at + 1 < text.size() ? text[at + 1] : 0;
    if (NoLineStart(b))
        return "line starts with " + Utf8(std::u16string(1, b));
    if (NoLineEnd(a))
        return "line ends with " + Utf8(std::u16string(1, a));
    if (IsDigitChar(a) && IsDigitChar(b))
        return "number split";
    if ((IsNumberSeparator(a) && IsDigitChar(b) && IsDigitChar(beforeA)) ||
        (IsDigitChar(a) && IsNumberSeparator(b) && IsDigitChar(afterB)))
        return "number split at its separator";
    if (a == b && std::u16string_view(u"―…‥").find(a) != std::u16string_view::npos)
        return "pair split";
    if (IsWordChar(a) && IsWordChar(b))
        return "word split";
    return {};
}

struct GreetingCase {
    const char* label;
    std::u16string_view text;
};
void PrintTo(const GreetingCase& c, std::ostream* os) { *os << c.label; }

class JisBreakRules : public ::testing::TestWithParam<GreetingCase> {};

// Every width from two to ten ems, rows and columns: the text stays whole and
// in order, a broken rule is reported as overflow, and from seven ems on (each
// unit of these texts and what must stay with it fits seven ems: ￥３，０００、
// is the longest) none is broken.
TEST_P(JisBreakRules, NoBreakWhereTheRulesForbidIt)
{
    const GreetingCase& c = GetParam();
    std::u16string text(c.text);
    for (const bool vertical : {true, false}) {
        for (std::int32_t halfEms = 4; halfEms <= 20; ++halfEms) {
            Laid laid = Lay(text, halfEms, vertical);
            SCOPED_TRACE(std::string(vertical ? "vertical " : "horizontal ") + std::to_string(halfEms) +
                         " half ems: " + Joined(laid.lines));
            // A 縦中横 cell shows as "[12]": its characters count as they are.
            for (std::u16string& line : laid.lines) {
                std::erase(line, u'[');
                std::erase(line, u']');
            }
            std::u16string all;
            for (const std::u16string& line : laid.lines)
                all += line;
            std::u16string expected = text;
            std::erase(all, u' ');
            std::erase(expected, u' ');
            ASSERT_EQ(Utf8(all), Utf8(expected));
            // Where each line starts in the text, blanks at breaks skipped.
            std::size_t at = 0;
            std::string broken;
            for (std::size_t n = 0; n < laid.lines.size(); ++n) {
                while (at < text.size() && text[at] == u' ' && (laid.lines[n].empty() || laid.lines[n][0] != u' '))
                    ++at;
                if (n > 0 && at > 0 && at < text.size()) {
                    const std::string rule = BrokenRule(text, at);
                    // A word longer than the line may break; nothing else may.
                    const bool wordTooLong = rule == "word split" && halfEms < 8;
                    if (!rule.empty() && !wordTooLong && broken.empty())
                        broken = rule;
                }
                at += laid.lines[n].size();
            }
            if (halfEms >= 14) {
                EXPECT_EQ(broken, "");
            } else if (!broken.empty()) {
                EXPECT_TRUE(laid.result.overflow) << "not reported: " << broken;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JisBreakRules,
    ::testing::Values(
        GreetingCase{"double_exclamation", u"明けましておめでとうございます‼本年もよろしくお願いいたします。"},
        GreetingCase{"exclamation_question", u"合格おめでとう⁉まさかの結果でしたね。"},
        GreetingCase{"degrees", u"今朝の気温は３５℃、昼は３．５℃上がりました"},
        GreetingCase{"percent", u"今年の目標は体重５％減、貯金は１０%増"},
        GreetingCase{"yen_and_thousands", u"参加費は￥３，０００、会費は¥10,000です"},
        GreetingCase{"number_sign_and_dollar", u"会員番号は＃１２３４、口座は$200でした"},
        GreetingCase{"dashes_and_ellipses", u"思えば――長い一年でした……本当に"},
        GreetingCase{"year_full_width", u"２０２７年もよろしくお願いします"},
        GreetingCase{"year_in_brackets", u"（２０１９年）以来のご無沙汰です"},
        GreetingCase{"french_greeting", u"Joyeux Noël et bonne année！"},
        GreetingCase{"dessert", u"Crème brûlée をいただきました"},
        GreetingCase{"wave_dash_range", u"５〜１０人で集まりましょう"},
        GreetingCase{"dates_full_width", u"１２月３１日から１月３日まで休みます"},
        GreetingCase{"dates_half_width", u"2027年1月1日元旦、12月31日まで"},
        GreetingCase{"score", u"テストは98.5点‼やったね"},
        GreetingCase{"postal_mark", u"新住所は〒510-0082三重県四日市市です"},
        GreetingCase{"full_width_floor", u"新居はＢ棟３Ｆの２０５号室です"},
        GreetingCase{"paper_size", u"写真はA4とＡ５の紙に刷りました"}),
    [](const auto& info) { return std::string(info.param.label); });

// A Latin word is drawn in one orientation in columns: every letter turned,
// the accented ones too.
TEST(JisBreakRulesInColumns, ALatinWordIsTurnedWhole)
{
    DisplayList list;
    TextFrameStyle style;
    style.charSize = kEm;
    LayoutTextFrame({0, 0, 30 * kEm, 20 * kEm}, u"Joyeux Noël, Crème brûlée", style, FixedPitchMetrics(), list);
    std::size_t letters = 0;
    for (const GlyphRun& run : list.runs)
        for (const Glyph& g : run.glyphs)
            if (IsLatinLetterChar(g.ch)) {
                ++letters;
                EXPECT_EQ(g.orientation, Orientation::Rotated) << Utf8(std::u16string(1, g.ch));
                EXPECT_EQ(g.height, kEm / 2) << Utf8(std::u16string(1, g.ch));
            }
    EXPECT_EQ(letters, 21u);
}

// In columns beside two-digit 縦中横 cells, a lone digit and each digit of a
// number of three or more stand upright in a cell of their own; digits of a
// Latin word turn with it.
TEST(JisBreakRulesInColumns, DigitsStandUpright)
{
    DisplayList list;
    TextFrameStyle style;
    style.charSize = kEm;
    style.tateChuYokoDigits = true;
    LayoutTextFrame({0, 0, kEm, 40 * kEm}, u"2027年1月5日、12月31日にA4で", style, FixedPitchMetrics(), list);
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(Utf8(RunText(list.runs[0])), Utf8(u"2027年1月5日、[12]月[31]日にA4で"));
    std::int32_t y = 0;
    for (const Glyph& g : list.runs[0].glyphs) {
        EXPECT_EQ(g.y, y) << Utf8(std::u16string(1, g.ch));
        y += g.height;
        if (g.ch >= u'0' && g.ch <= u'9' && g.ch2 == 0 && g.ch != u'4') {
            EXPECT_EQ(g.orientation, Orientation::TateChuYoko) << Utf8(std::u16string(1, g.ch));
            EXPECT_EQ(g.height, kEm) << Utf8(std::u16string(1, g.ch));
        }
        if (g.ch == u'A' || g.ch == u'4') {
            EXPECT_EQ(g.orientation, Orientation::Rotated);
            EXPECT_EQ(g.height, kEm / 2);
        }
    }
}

}  // namespace

// Half-width katakana in columns stand upright as full-width kana do, each
// in a full cell of its own with its sound mark (ｶﾞ, ﾊﾟ) beside it; the long
// vowel ｰ and the half-width brackets take the column forms of ー and 「」.
struct HalfWidthKanaCase {
    const char* label;
    std::u16string text;
    std::u16string cells;  // as RunText writes them, a shared cell in [ ]
};
void PrintTo(const HalfWidthKanaCase& c, std::ostream* os) { *os << c.label; }

class HalfWidthKanaInColumns : public ::testing::TestWithParam<HalfWidthKanaCase> {};

TEST_P(HalfWidthKanaInColumns, StandUprightInFullCells)
{
    DisplayList list;
    TextFrameStyle style;
    style.charSize = kEm;
    style.tateChuYokoDigits = true;
    LayoutTextFrame({0, 0, kEm, 60 * kEm}, GetParam().text, style, FixedPitchMetrics(), list);
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(Utf8(RunText(list.runs[0])), Utf8(GetParam().cells));
    std::int32_t y = 0;
    for (const Glyph& g : list.runs[0].glyphs) {
        const std::string shown = Utf8(std::u16string(1, g.ch));
        EXPECT_EQ(g.y, y) << shown;
        y += g.height;
        const bool kana = g.ch >= u'ｦ' && g.ch <= u'ﾝ' && g.ch != u'ｰ';
        if (kana) {
            EXPECT_EQ(g.orientation, Orientation::TateChuYoko) << shown;
            EXPECT_EQ(g.height, kEm) << shown;
        }
        if (IsLatinLetterChar(g.ch)) {
            EXPECT_EQ(g.orientation, Orientation::Rotated) << shown;
            EXPECT_EQ(g.height, kEm / 2) << shown;
        }
        if (g.ch == u'ｰ' || g.ch == u'｢' || g.ch == u'｣') {
            EXPECT_EQ(g.orientation, Orientation::Alternate) << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HalfWidthKanaInColumns,
    ::testing::Values(HalfWidthKanaCase{"guide", u"ｶﾞｲﾄﾞの件ありがとう", u"[ｶﾞ]ｲ[ﾄﾞ]の件ありがとう"},
                      HalfWidthKanaCase{"reading", u"ｻｲﾄｳ ｹﾝﾀﾛｳ様", u"ｻｲﾄｳ ｹﾝﾀﾛｳ様"},
                      HalfWidthKanaCase{"party", u"ﾊﾟｰﾃｨｰのご案内", u"[ﾊﾟ]ｰﾃｨｰのご案内"},
                      HalfWidthKanaCase{"building", u"ABCﾊｲﾂ101号室", u"ABCﾊｲﾂ101号室"},
                      HalfWidthKanaCase{"company", u"ｶﾌﾞｼｷｶﾞｲｼｬ ﾀﾞｲﾆﾎﾝ", u"ｶ[ﾌﾞ]ｼｷ[ｶﾞ]ｲｼｬ [ﾀﾞ]ｲﾆﾎﾝ"},
                      HalfWidthKanaCase{"brackets", u"｢ｱｹﾏｼﾃｵﾒﾃﾞﾄｳ｣", u"｢ｱｹﾏｼﾃｵﾒ[ﾃﾞ]ﾄｳ｣"},
                      HalfWidthKanaCase{"lone_mark", u"ﾞｱ", u"ﾞｱ"}),
    [](const auto& info) { return std::string(info.param.label); });
