// Folding and matching of searches and filters on Japanese text: voiced and
// semi-voiced kana stay distinct, half-width kana and their marks act as one
// character, ゔ goes with ヴ and ｳﾞ.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>
#include <string>

#include "addressbook/core/TextMatch.h"
#include "misc/core/Cp932.h"

using namespace qn::adl;
using qn::misc::Utf16ToUtf8;
using qn::misc::Utf8ToUtf16;

namespace {

constexpr unsigned kAll = kFoldWidth | kFoldKana | kFoldCase;  // the dialogs' default

struct MatchCase {
    const char* label;
    const char* text;
    const char* needle;
    unsigned fold;
    Match mode;
    const char* marked;  // the text with each match in [brackets]
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.label; }

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, FindsWholeCharactersOnly)
{
    const MatchCase& c = GetParam();
    const std::u16string text = Utf8ToUtf16(c.text);
    const std::u16string needle = FoldText(Utf8ToUtf16(c.needle), c.fold);
    const std::vector<Span> spans = FindMatches(Fold(text, c.fold), needle, c.mode);
    std::u16string marked;
    size_t at = 0;
    for (const Span& s : spans) {
        marked += text.substr(at, s.begin - at) + u"[" + text.substr(s.begin, s.end - s.begin) + u"]";
        at = s.end;
    }
    marked += text.substr(at);
    EXPECT_EQ(Utf16ToUtf8(marked), c.marked);
    // Filters fold the whole text and ask only whether it matches.
    EXPECT_EQ(Matches(FoldText(text, c.fold), needle, c.mode), !spans.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Matching,
    testing::Values(
        // Voicing is never folded away.
        MatchCase{"plain_not_in_voiced", "さがわ", "さか", kAll, Match::Contains, "さがわ"},
        MatchCase{"voiced_found", "さがわ", "さが", kAll, Match::Contains, "[さが]わ"},
        MatchCase{"ha_not_in_ba", "こばやし", "は", kAll, Match::Contains, "こばやし"},
        MatchCase{"ha_not_in_half_pa", "ﾊﾟｸ", "は", kAll, Match::Contains, "ﾊﾟｸ"},
        MatchCase{"pa_in_half_pa", "ﾊﾟｸ", "ぱ", kAll, Match::Contains, "[ﾊﾟ]ｸ"},
        MatchCase{"ba_not_pa", "ﾊﾟｸ", "ば", kAll, Match::Contains, "ﾊﾟｸ"},
        MatchCase{"half_voiced_as_one", "ｻｶﾞﾜ", "さが", kAll, Match::Contains, "[ｻｶﾞ]ﾜ"},
        MatchCase{"plain_half_found", "ｶﾞｶｶﾞ", "か", kAll, Match::Contains, "ｶﾞ[ｶ]ｶﾞ"},
        MatchCase{"spacing_mark_joins", "は゛やし", "ば", kFoldWidth, Match::Contains, "[は゛]やし"},
        // Without width folding a match still never leaves a mark behind.
        MatchCase{"exact_half_base_alone", "ﾊﾟｸ", "ﾊ", 0, Match::Contains, "ﾊﾟｸ"},
        MatchCase{"exact_mark_alone", "ﾊﾟｸ", "ﾟ", 0, Match::Contains, "ﾊﾟｸ"},
        MatchCase{"exact_half_with_mark", "ﾊﾟｸﾊ", "ﾊ", 0, Match::Contains, "ﾊﾟｸ[ﾊ]"},
        MatchCase{"exact_starts_with_base", "ｶﾞｽ", "ｶ", 0, Match::StartsWith, "ｶﾞｽ"},
        MatchCase{"exact_ends_after_mark", "ﾊﾟｸﾞ", "ｸﾞ", 0, Match::EndsWith, "ﾊﾟ[ｸﾞ]"},
        MatchCase{"exact_ends_with_mark_only", "ﾊﾟｸﾞ", "ﾞ", 0, Match::EndsWith, "ﾊﾟｸﾞ"},
        // ゔ with ヴ and ｳﾞ; う stays apart.
        MatchCase{"vu_hiragana_katakana", "ヴィトン", "ゔぃ", kAll, Match::Contains, "[ヴィ]トン"},
        MatchCase{"vu_half_width", "ｳﾞｨﾄﾝ", "ゔぃとん", kAll, Match::Equals, "[ｳﾞｨﾄﾝ]"},
        MatchCase{"vu_from_katakana", "ゔぁいおりん", "ヴァ", kAll, Match::StartsWith, "[ゔぁ]いおりん"},
        MatchCase{"u_not_vu", "ヴィトン", "う", kAll, Match::Contains, "ヴィトン"},
        MatchCase{"vu_not_u", "ウィトン", "ゔ", kAll, Match::Contains, "ウィトン"},
        // Neighbours that already worked.
        MatchCase{"width_and_case", "ＳＭＩＴＨ様", "smith", kAll, Match::Contains, "[ＳＭＩＴＨ]様"},
        MatchCase{"kana_folded", "イノウエ", "いのうえ", kFoldKana, Match::Equals, "[イノウエ]"},
        MatchCase{"every_occurrence", "はは", "ハ", kAll, Match::Contains, "[は][は]"},
        MatchCase{"ends_with", "東京都港区", "区", 0, Match::EndsWith, "東京都港[区]"}));

TEST(Folding, JoinsHalfWidthVoicedKanaAndMapsBack)
{
    const FoldedText f = Fold(u"ｶﾞｽﾊﾟｲﾌﾟ", kFoldWidth);
    EXPECT_EQ(Utf16ToUtf8(f.text), "ガスパイプ");
    EXPECT_EQ(f.origin, (std::vector<size_t>{0, 2, 3, 5, 6, 8}));
    EXPECT_EQ(Utf16ToUtf8(FoldText(u"ｳﾞｧﾚﾝﾀｲﾝ", kAll)), "ゔぁれんたいん");
    EXPECT_EQ(Utf16ToUtf8(FoldText(u"ﾜﾞ", kFoldWidth)), "ヷ");
    EXPECT_EQ(Utf16ToUtf8(FoldText(u"ﾝﾞ", kFoldWidth)), "ン゛");  // no voiced form: the mark stays
}

// The quick look a column walk takes at every cell: the needle found or not
// wherever it stands, at the start, across the eight-character steps, in the
// last few characters, after false starts on its first character.
TEST(Contains, FindsTheNeedleWhereverItStands)
{
    const struct {
        const char16_t* text;
        const char16_t* needle;
        bool found;
    } cases[] = {
        {u"大阪府大阪市北区梅田3-1-1", u"大阪", true},
        {u"大阪府大阪市北区梅田3-1-1", u"梅田3", true},          // in the second step
        {u"大阪府大阪市北区梅田3-1-1", u"3-1-1", true},          // the last characters
        {u"大阪府大阪市北区梅田3-1-1", u"3-1-2", false},
        {u"大阪府大阪市北区梅田3-1-1", u"大阪府大阪市北区梅田3-1-1", true},
        {u"大阪府大阪市北区梅田3-1-1", u"大阪府大阪市北区梅田3-1-1-", false},
        {u"東京都千代田区丸の内1-9-1", u"内1", true},             // across a step
        {u"東京都千代田区千代田1-1", u"千代田1", true},            // a false start first
        {u"大大大大大大大大大大大阪", u"大阪", true},              // a step full of false starts
        {u"大大大大大大大大大大大大", u"大阪", false},
        {u"港区", u"港区赤坂", false},                            // needle longer than text
        {u"ｶﾞｲﾄﾞ", u"ﾄﾞ", true},
        {u"", u"区", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Contains(c.text, c.needle), c.found) << Utf16ToUtf8(c.text) << " / " << Utf16ToUtf8(c.needle);
    // The needle at every place of texts of every length up to three steps.
    for (size_t length = 2; length <= 24; ++length)
        for (size_t at = 0; at + 2 <= length; ++at) {
            std::u16string text(length, u'府');
            text[at] = u'大';
            text[at + 1] = u'阪';
            EXPECT_TRUE(Contains(text, u"大阪")) << length << " " << at;
            text[at + 1] = u'坂';
            EXPECT_FALSE(Contains(text, u"大阪")) << length << " " << at;
        }
}

}  // namespace
