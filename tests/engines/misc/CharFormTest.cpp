// Character classes and the width/kana conversions that list searches,
// barcodes, readings and the kana keyboard build on.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "misc/core/CharForm.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

using namespace qn::misc;

namespace {

using pctest::U;
std::string Show(std::u16string_view text) { return Utf16ToUtf8(text); }

// Converts in two passes: a null buffer with capacity 0 only measures, then a second call fills a
// string of exactly that size. Both calls must return the same count, so every test that goes
// through here also checks that measuring and writing agree.
std::u16string Convert(std::u16string_view in, std::uint32_t mode)
{
    const std::size_t need = ConvertCharForm(in.data(), in.size(), nullptr, 0, mode);
    std::u16string out(need, u'\0');
    EXPECT_EQ(ConvertCharForm(in.data(), in.size(), out.data(), out.size(), mode), need);
    return out;
}

// One row of the class table: a character in the class and one just outside it.
struct ClassRow {
    const char* label;
    std::uint32_t mask;
    // This character must yield exactly the mask, while the one in the next field may belong to
    // another class as long as it is not in this one.
    const char* in;
    const char* out;
};
void PrintTo(const ClassRow& r, std::ostream* os) { *os << r.label; }

class CharClassRows : public testing::TestWithParam<ClassRow> {};

TEST_P(CharClassRows, OneCharacterInOneOut)
{
    const ClassRow& r = GetParam();
    // Only the first UTF-16 unit of each string is tested, and at() throws if a row is left empty
    // instead of reading past the end.
    const char16_t in = U(r.in).at(0);
    const char16_t out = U(r.out).at(0);
    EXPECT_EQ(CharClass(in, r.mask), r.mask);
    // Asking for all bits at once shows a class that overlaps another: a second set bit would make
    // the result differ from the single mask.
    EXPECT_EQ(CharClass(in, 0xFFFFFFFF), r.mask) << "a character belongs to one class only";
    EXPECT_EQ(CharClass(out, r.mask), 0u);
}

// Some neighbours differ by more than width. ｶ is outside half_kana and ガ is outside wide_kana
// although both are kana, and カ and ー share the mask 0x8000 while the half-width ｰ has a bit of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Table, CharClassRows,
    testing::Values(ClassRow{"control", 0x1, "\t", "A"},
                    ClassRow{"digit", 0x2, "5", "５"},
                    ClassRow{"space", 0x4, " ", "\u3000"},
                    ClassRow{"symbol", 0x8, "!", "a"},
                    ClassRow{"upper", 0x10, "Q", "q"},
                    ClassRow{"half_punct", 0x20, "｢", "「"},
                    ClassRow{"lower", 0x40, "q", "Q"},
                    ClassRow{"half_kana", 0x80, "ﾅ", "ｶ"},
                    ClassRow{"wide_digit", 0x200, "５", "5"},
                    ClassRow{"wide_space", 0x400, "\u3000", " "},
                    ClassRow{"wide_symbol", 0x800, "！", "Ａ"},
                    ClassRow{"wide_upper", 0x1000, "Ａ", "ａ"},
                    ClassRow{"wide_punct", 0x2000, "。", "｡"},
                    ClassRow{"wide_lower", 0x4000, "ａ", "Ａ"},
                    ClassRow{"wide_kana", 0x8000, "カ", "ガ"},
                    ClassRow{"wide_kana_sign", 0x8000, "ー", "ｰ"},
                    ClassRow{"half_kana_sign", 0x10000, "ｰ", "ー"},
                    ClassRow{"half_voiceable", 0x20000, "ｳ", "ｱ"},
                    ClassRow{"half_voice_mark", 0x40000, "ﾞ", "゛"}));

TEST(CharClass, WordBoundaryMaskLeavesKanjiAndKanaUnclassed)
{
    // The editors' word boundaries use 0x700FF: the half-width classes only.
    EXPECT_EQ(CharClass(u'漢', 0x700FF), 0u);
    // The mask holds the low eight bits plus 0x10000, 0x20000 and 0x40000. The wide upper-case
    // class is 0x1000, which falls in the gap between them, so Ａ gives 0.
    EXPECT_EQ(CharClass(u'Ａ', 0x700FF), 0u);
    EXPECT_NE(CharClass(u'ｶ', 0x700FF), 0u);
    EXPECT_NE(CharClass(u'ﾟ', 0x700FF), 0u);
}

struct TestRow {
    const char* label;
    std::function<bool(char16_t)> test;
    const char* inside;
    const char* outside;
};
void PrintTo(const TestRow& r, std::ostream* os) { *os << r.label; }

class CharTests : public testing::TestWithParam<TestRow> {};

TEST_P(CharTests, AcceptsInsideRejectsOutside)
{
    const TestRow& r = GetParam();
    // The loop goes over UTF-16 units, so a row can only use characters that fit in one unit; a
    // surrogate pair would be tested as two separate halves.
    for (char16_t ch : U(r.inside))
        EXPECT_TRUE(r.test(ch)) << Show(std::u16string(1, ch));
    for (char16_t ch : U(r.outside))
        EXPECT_FALSE(r.test(ch)) << Show(std::u16string(1, ch));
}

// In the voiced katakana row, ｶﾞ is two units, and the base and the mark must each be rejected on
// their own. Hiragana が is rejected too, because the test is for katakana only.
INSTANTIATE_TEST_SUITE_P(
    Ordinals, CharTests,
    testing::Values(TestRow{"digit_43", IsDigitEitherWidth, "0579０５９", "a七〇ⅠＡ"},
                    TestRow{"kanji_49", IsKanji, "漢字髙々〆〇", "かカｶA１"},
                    TestRow{"space_61", IsAsciiSpace, " ", "\u3000\tA"},
                    TestRow{"hiragana_103", IsHiragana, "あがんゖゝゞ", "アガｱ漢゛"},
                    TestRow{"voiced_katakana_105", IsVoicedKatakana, "ガギヂヅドバパボポヴ",
                            "カッツトハヒホマヰ゛ｶﾞが"}));

struct ConvRow {
    const char* label;
    // The modes are bits: 4 widens, 8 narrows, 16 makes katakana and 32 makes hiragana. A kana bit
    // can be combined with a width bit, but 4 and 8 together leave the text as it is.
    std::uint32_t mode;
    const char* in;
    const char* out;
};
void PrintTo(const ConvRow& r, std::ostream* os) { *os << r.label; }

class ConvertModes : public testing::TestWithParam<ConvRow> {};

TEST_P(ConvertModes, ConvertsText)
{
    const ConvRow& r = GetParam();
    // The result is compared as UTF-8 so that a failing row prints readable text instead of unit
    // values.
    EXPECT_EQ(Show(Convert(U(r.in), r.mode)), r.out);
}

// Combined modes depend on order. With 8 | 16, がっこう must become ガッコウ before it is narrowed to
// ｶﾞｯｺｳ, because mode 8 alone leaves hiragana unchanged. With 4 | 32, ｶﾞ must first join into ガ so
// that it can become が. A mark joins only a base that can carry it, so ｱﾞ widens to ア゛ and ｶﾟ to
// カ゜.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConvertModes,
    testing::Values(
        ConvRow{"full_ascii", 4, "Tel 03-1234 (a~z)", "Ｔｅｌ　０３－１２３４　（ａ～ｚ）"},
        ConvRow{"full_joins_voiced", 4, "ｶﾞｷﾞﾊﾟﾎﾟｳﾞﾄﾞ", "ガギパポヴド"},
        ConvRow{"full_keeps_stray_marks", 4, "ｱﾞｶﾟﾞﾟ", "ア゛カ゜゛゜"},
        ConvRow{"full_punct_and_signs", 4, "｡｢｣､･ｰｦｯ", "。「」、・ーヲッ"},
        ConvRow{"full_leaves_wide", 4, "あア漢Ａ", "あア漢Ａ"},
        ConvRow{"half_ascii", 8, "Ｔｅｌ　０３－１２３４", "Tel 03-1234"},
        ConvRow{"half_splits_voiced", 8, "ガパヴドボ", "ｶﾞﾊﾟｳﾞﾄﾞﾎﾞ"},
        ConvRow{"half_no_half_form", 8, "ヰヱヵひらがな漢", "ヰヱヵひらがな漢"},
        ConvRow{"half_punct_and_signs", 8, "。「」、・ー゛゜ッ", "｡｢｣､･ｰﾞﾟｯ"},
        ConvRow{"katakana", 16, "ひらがなゝゞゔabc", "ヒラガナヽヾヴabc"},
        ConvRow{"hiragana", 32, "カタカナヶヽヴｶ", "かたかなゖゝゔｶ"},
        ConvRow{"kana_then_half", 8 | 16, "がっこう", "ｶﾞｯｺｳ"},
        ConvRow{"full_then_hiragana", 4 | 32, "ｶﾞｯｺｳ", "がっこう"},
        ConvRow{"backslash_is_no_width_pair", 4, "\\", "\\"},
        ConvRow{"wide_backslash_is_no_width_pair", 8, "＼", "＼"},
        ConvRow{"unknown_mode_copies", 0, "ｶﾞＡa", "ｶﾞＡa"},
        ConvRow{"both_widths_copies", 4 | 8, "ｶﾞＡa", "ｶﾞＡa"},
        ConvRow{"empty", 8, "", ""}));

TEST(ConvertCharForm, EveryHalfWidthKanaSurvivesARoundTrip)
{
    // The range includes the punctuation and the two voicing marks. A mark converted alone has no
    // base to join, so it widens to one spacing mark and comes back as itself.
    for (char16_t ch = 0xFF61; ch <= 0xFF9F; ++ch) {
        const std::u16string one(1, ch);
        const std::u16string wide = Convert(one, 4);
        ASSERT_EQ(wide.size(), 1u);
        EXPECT_NE(wide[0], ch);
        EXPECT_EQ(Convert(wide, 8), one) << Show(one);
    }
}

TEST(ConvertCharForm, EveryVoicedKatakanaSplitsAndJoinsBack)
{
    int voiced = 0;
    for (char16_t ch = 0x30A1; ch <= 0x30FC; ++ch) {
        if (!IsVoicedKatakana(ch))
            continue;
        ++voiced;
        const std::u16string half = Convert(std::u16string(1, ch), 8);
        // This has to be an ASSERT, since the next check reads half[1].
        ASSERT_EQ(half.size(), 2u) << Show(std::u16string(1, ch));
        EXPECT_NE(CharClass(half[1], kClassHalfVoiceMark), 0u);
        EXPECT_EQ(Convert(half, 4), std::u16string(1, ch));
    }
    EXPECT_EQ(voiced, 26);  // 20 with ゛, 5 with ゜, and ヴ
}

TEST(ConvertCharForm, CountsWhatItNeedsAndWritesNoMoreThanTheCap)
{
    const std::u16string in = U("ガA");
    char16_t out[3] = {u'#', u'#', u'#'};
    // ガA narrows to ｶ, ﾞ and A, so 3 units are needed. With a capacity of 1 the full count is
    // still returned while only ｶ is stored, and a caller detects truncation by comparing the
    // result with its capacity.
    EXPECT_EQ(ConvertCharForm(in.data(), in.size(), out, 1, 8), 3u);
    EXPECT_EQ(out[0], u'ｶ');
    EXPECT_EQ(out[1], u'#');
    // A null input yields 0 even when the given length is not, and the buffer being present makes
    // no difference.
    EXPECT_EQ(ConvertCharForm(nullptr, 5, out, 3, 8), 0u);
}

TEST(SearchFoldChar, MapsCaseWidthAndKanaAlike)
{
    const char* const alike[][2] = {{"a", "A"}, {"ａ", "A"}, {"Ａ", "a"}, {"１", "1"},
                                    {"カ", "か"}, {"ｶ", "か"}, {"ｰ", "ー"}, {"\u3000", " "}};
    // Both sides are folded and compared with each other, so the test does not fix which form of a
    // character the fold settles on.
    for (const auto& pair : alike)
        EXPECT_EQ(SearchFoldChar(U(pair[0])[0]), SearchFoldChar(U(pair[1])[0])) << pair[0] << " " << pair[1];
    // Folding stops short of merging different sounds: voiced and unvoiced kana, small and normal
    // kana, and the digit 1 and the kanji 一 all stay apart.
    const char* const apart[][2] = {{"カ", "ガ"}, {"a", "b"}, {"あ", "ぁ"}, {"1", "一"}};
    for (const auto& pair : apart)
        EXPECT_NE(SearchFoldChar(U(pair[0])[0]), SearchFoldChar(U(pair[1])[0])) << pair[0] << " " << pair[1];
}

TEST(KatakanaToHiragana, OnlyFullWidthKatakanaChange)
{
    EXPECT_EQ(KatakanaToHiragana(u'ヰ'), u'ゐ');
    EXPECT_EQ(KatakanaToHiragana(u'ン'), u'ん');
    // The long vowel sign has no separate hiragana form and stays as it is. Half-width ｱ also
    // stays, so text in half-width kana has to be widened before this call can affect it.
    EXPECT_EQ(KatakanaToHiragana(u'ー'), u'ー');
    EXPECT_EQ(KatakanaToHiragana(u'ｱ'), u'ｱ');
    EXPECT_EQ(KatakanaToHiragana(u'A'), u'A');
}

}  // namespace
