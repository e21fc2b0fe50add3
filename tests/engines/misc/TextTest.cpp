// Text primitives: the counting rules of the 8-bit conversions, the ordinal
// and loose comparisons, case folding of list searches and text normalisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "misc/core/Cp932.h"
#include "misc/core/Text.h"
#include "TestText.h"

using namespace qn::misc;

namespace {

using pctest::U;
// The comparisons are held only to the sign of their answer, so each result is cut down to -1, 0
// or 1 before it is checked. Negating that value then gives the answer expected for swapped
// arguments.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(TextLength, CountsBytesAndCharacters)
{
    // In code page 932 a kanji takes two bytes and a half-width kana one, and the voiced mark
    // after ｶ is a character of its own. That makes 2 * 2 + 4 = 8 bytes, against 2 + 4 = 6 UTF-16
    // units below. A null text has length 0 in both.
    const std::string nenga = Utf16ToCp932(U("年賀ﾊｶﾞｷ"));
    EXPECT_EQ(AnsiLength(nenga.c_str()), 8);
    EXPECT_EQ(AnsiLength(nullptr), 0);
    EXPECT_EQ(WideLength(u"年賀ﾊｶﾞｷ"), 6);
    EXPECT_EQ(WideLength(nullptr), 0);
}

TEST(TextCopy, CopiesWithTheTerminator)
{
    // Filling with # shows how far the copy writes: three letters go to dst[0] to dst[2], the
    // terminator to dst[3], and dst[4] must keep its mark.
    char16_t dst[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    WideCopy(dst, u"はがき");
    EXPECT_EQ(std::u16string(dst), u"はがき");
    EXPECT_EQ(dst[4], u'#');
    // A null source is copied as an empty text, so dst still ends up terminated.
    WideCopy(dst, nullptr);
    EXPECT_EQ(dst[0], u'\0');
}

struct CompareRow {
    const char16_t* a;
    const char16_t* b;
    int sign;
};

// Texts are ordered by the value of their units: a (0x61) comes after B (0x42), and katakana ア
// (U+30A2) after hiragana あ (U+3042). A prefix comes before the longer text, and null ranks as the
// empty text.
TEST(WideCompare, IsOrdinal)
{
    const CompareRow rows[] = {{u"AddressV4.0", u"AddressV4.0", 0}, {u"abc", u"abd", -1}, {u"abc", u"ab", 1},
                               {u"a", u"B", 1},  // ordinal, not case-insensitive
                               {nullptr, u"", 0}, {nullptr, u"a", -1}, {u"ア", u"あ", 1}};
    for (const CompareRow& r : rows) {
        EXPECT_EQ(Sign(WideCompare(r.a, r.b)), r.sign);
        // Swapping the arguments must flip the sign; an order without this would not do for
        // sorting.
        EXPECT_EQ(Sign(WideCompare(r.b, r.a)), -r.sign);
    }
}

// The count is an upper bound. With n = 3 the terminator of "ab" ranks below the c of "abc", and
// with n = 10 two equal short texts end the comparison at their terminators. Null with n = 1 acts
// as an empty text.
TEST(WideCompareN, ComparesOnlyTheFirstNCharacters)
{
    struct Row {
        const char16_t* a;
        const char16_t* b;
        std::size_t n;
        int sign;
    };
    const Row rows[] = {
        {u"Paint", u"Word", 0, 0},  // n = 0 answers "equal"
        {u"abc", u"abd", 2, 0},     {u"abc", u"abd", 3, -1}, {u"ab", u"abc", 3, -1},
        {u"ab", u"ab", 10, 0},      {nullptr, u"x", 0, 0},   {nullptr, u"x", 1, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Sign(WideCompareN(r.a, r.b, r.n)), r.sign) << r.n;
}

TEST(AnsiToWide, FollowsTheLibraryCountingRules)
{
    // Each of the three characters takes two bytes, so 6 bytes become 3 units, or 4 with the
    // terminator. A null buffer of size 0 asks for that count without converting.
    const std::string text = Utf16ToCp932(U("髙橋①"));
    // -1: up to and with the terminator.
    EXPECT_EQ(AnsiToWide(text.c_str(), -1, nullptr, 0), 4);
    char16_t buf[8] = {};
    EXPECT_EQ(AnsiToWide(text.c_str(), -1, buf, 8), 4);
    EXPECT_EQ(std::u16string(buf), U("髙橋①"));
    // An explicit length converts exactly those bytes.
    EXPECT_EQ(AnsiToWide(text.c_str(), 2, buf, 8), 1);
    // Too small a buffer fails and says so with 0.
    EXPECT_EQ(AnsiToWide(text.c_str(), -1, buf, 3), 0);
    // A length of zero and a null source both give 0, the same answer as a failed conversion, so a
    // caller cannot tell them apart by the result.
    EXPECT_EQ(AnsiToWide(text.c_str(), 0, buf, 8), 0);
    EXPECT_EQ(AnsiToWide(nullptr, -1, buf, 8), 0);
    // Bytes that are no character become the middle dot, as on Windows.
    EXPECT_EQ(AnsiToWide("\x81\x7F", 2, buf, 8), 1);
    // 0x81 opens a two-byte character but 0x7F cannot end one. The pair is used up together and
    // gives one dot, not one for each byte.
    EXPECT_EQ(buf[0], u'\u30FB');
}

TEST(WideToAnsi, FollowsTheLibraryCountingRules)
{
    // The first two characters take two bytes each. The Hangul syllable has no place in code page
    // 932 and becomes a single "?", so the count is 2 + 2 + 1 and one for the terminator, 6. A
    // buffer of 5 is therefore one short and gives 0.
    const std::u16string text = U("～①가");
    EXPECT_EQ(WideToAnsi(text.c_str(), -1, nullptr, 0), 6);
    char buf[8] = {};
    EXPECT_EQ(WideToAnsi(text.c_str(), -1, buf, 8), 6);
    EXPECT_EQ(std::string(buf), Utf16ToCp932(U("～①")) + "?");
    EXPECT_EQ(WideToAnsi(text.c_str(), -1, buf, 5), 0);
    // An explicit length adds no terminator to the count: one unit gives exactly its two bytes.
    EXPECT_EQ(WideToAnsi(text.c_str(), 1, buf, 8), 2);
}

struct LooseRow {
    const char* label;
    const char* a;
    const char* b;
    // Bits that each allow one difference: 1 letter case, 2 full or half width, 4 hiragana or
    // katakana. They add up, so 3 forgives case and width, and 7 forgives kana as well.
    std::uint32_t flags;
    bool equal;
};
// GoogleTest finds this overload by argument lookup and shows the label for a failing row where it
// would otherwise dump the bytes of the struct.
void PrintTo(const LooseRow& r, std::ostream* os) { *os << r.label; }

class CompareTextRows : public testing::TestWithParam<LooseRow> {};

TEST_P(CompareTextRows, EqualOnlyUnderTheRightFlags)
{
    const LooseRow& r = GetParam();
    const std::u16string a = U(r.a), b = U(r.b);
    EXPECT_EQ(CompareText(a, b, r.flags) == 0, r.equal);
    // Equal rows pass with 0 on both sides; unequal ones must change sign when swapped, so that
    // the loose comparison can serve as an order too.
    EXPECT_EQ(Sign(CompareText(a, b, r.flags)), -Sign(CompareText(b, a, r.flags)));
}

// ＴＥＬ and tel differ in case and in width, so 1 or 2 alone is not enough and 3 is. Width folding
// also joins a kana with its mark: the four units of ﾃﾞﾝﾜ equal the three of デンワ. Voicing itself
// is never forgiven, as テンワ and デンワ differ even under 7.
INSTANTIATE_TEST_SUITE_P(
    Flags, CompareTextRows,
    testing::Values(LooseRow{"tel_exact", "ＴＥＬ", "tel", 0, false},
                    LooseRow{"tel_loose", "ＴＥＬ", "tel", 3, true},
                    LooseRow{"tel_lenient", "ＴＥＬ", "tel", 7, true},
                    LooseRow{"tel_case_only", "ＴＥＬ", "tel", 1, false},
                    LooseRow{"tel_width_only", "ｔｅｌ", "tel", 2, true},
                    LooseRow{"tel_width_not_case", "ＴＥＬ", "tel", 2, false},
                    LooseRow{"denwa_exact", "でんわ", "デンワ", 0, false},
                    LooseRow{"denwa_loose", "でんわ", "デンワ", 3, false},
                    LooseRow{"denwa_lenient", "でんわ", "デンワ", 7, true},
                    LooseRow{"half_kana_loose", "ﾃﾞﾝﾜ", "デンワ", 3, true},
                    LooseRow{"half_kana_lenient", "ﾃﾞﾝﾜ", "でんわ", 7, true},
                    LooseRow{"half_kana_vs_hira_loose", "ﾃﾞﾝﾜ", "でんわ", 3, false},
                    LooseRow{"voiced_differs", "テンワ", "デンワ", 7, false},
                    LooseRow{"longer_differs", "TEL", "TEL2", 7, false},
                    LooseRow{"kanji_exact", "電話", "電話", 0, true},
                    LooseRow{"mobile_lenient", "携帯ＴＥＬ", "携帯tel", 7, true}));

TEST(CompareFileName, IgnoresCaseAndWidthButKeepsATotalOrder)
{
    EXPECT_LT(CompareFileName(u"a.txt", u"B.txt"), 0);
    EXPECT_GT(WideCompare(u"a.txt", u"B.txt"), 0);  // the plain order would differ
    EXPECT_EQ(CompareFileName(u"Card.pcd", u"Card.pcd"), 0);
    // Names equal but for case or width still get a fixed order.
    EXPECT_NE(CompareFileName(u"CARD.pcd", u"card.pcd"), 0);
    // When the loose comparison finds no difference, the ordinal one decides. Without this second
    // step the two names would count as equal and a sort could leave them in either order.
    EXPECT_EQ(Sign(CompareFileName(u"CARD.pcd", u"card.pcd")), Sign(WideCompare(u"CARD.pcd", u"card.pcd")));

    std::vector<std::u16string> names = {u"b.txt", U("Ａ.txt"), u"a.txt", u"C.txt", u"A.txt"};
    std::sort(names.begin(), names.end(),
              [](const std::u16string& x, const std::u16string& y) { return CompareFileName(x, y) < 0; });
    // The three spellings of A.txt tie loosely and fall back to unit order: A is 0x41, a is 0x61,
    // full-width Ａ is U+FF21. The case-blind order then places b before C, although C has the
    // lower code.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A.txt", u"a.txt", U("Ａ.txt"), u"b.txt", u"C.txt"}));
}

TEST(FoldCase, MapsUpperAndLowerLettersOfBothWidthsAlike)
{
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        // Lower case lies 0x20 above upper case, and the full-width forms lie 0xFEE0 above the
        // ASCII ones: A is 0x41 and Ａ is 0xFF21. The four forms must fold to the plain capital.
        const char16_t forms[] = {c, static_cast<char16_t>(c + 0x20), static_cast<char16_t>(c + 0xFEE0),
                                  static_cast<char16_t>(c + 0xFEE0 + 0x20)};
        for (char16_t f : forms)
            EXPECT_EQ(FoldCaseChar(f), c);
    }
    std::u16string text = U("aZｚＡ1あ!");
    FoldCaseInPlace(text.data(), text.size());
    EXPECT_EQ(text, U("AZZA1あ!"));
    // A null text is left alone even with a count that is not zero; the call must return without
    // touching memory.
    FoldCaseInPlace(nullptr, 3);
}

struct NormalizeRow {
    const char* label;
    // Bits again: 1 turns ASCII letters into capitals, 4 brings a heading to one spelling. They
    // may be combined, and 0 leaves the text as it is.
    std::uint32_t mode;
    const char* in;
    const char* out;
};
void PrintTo(const NormalizeRow& r, std::ostream* os) { *os << r.label; }

class NormalizeRows : public testing::TestWithParam<NormalizeRow> {};

TEST_P(NormalizeRows, Normalizes)
{
    const NormalizeRow& r = GetParam();
    EXPECT_EQ(Utf16ToUtf8(NormalizeText(U(r.in), r.mode)), r.out);
}

// Mode 4 widens half-width kana, turns hiragana into katakana, narrows letters and digits and
// drops spaces of both widths, but keeps the case. Capitals come after narrowing: ｔｅｌ becomes tel
// and then TEL. The other way round it would stay tel, since mode 1 alone passes over full-width
// letters.
INSTANTIATE_TEST_SUITE_P(
    Modes, NormalizeRows,
    testing::Values(NormalizeRow{"pattern_upper", 1, "06-xxx-Xxxx", "06-XXX-XXXX"},
                    NormalizeRow{"upper_leaves_wide", 1, "ｘ漢", "ｘ漢"},
                    NormalizeRow{"heading", 4, "ﾌﾘｶﾞﾅ　(ｶﾅ) ＴＥＬ１", "フリガナ(カナ)TEL1"},
                    NormalizeRow{"heading_hiragana", 4, "ふりがな", "フリガナ"},
                    NormalizeRow{"heading_keeps_case", 4, "ｔｅｌ", "tel"},
                    NormalizeRow{"heading_then_upper", 4 | 1, "ｔｅｌ ばんごう", "TELバンゴウ"},
                    NormalizeRow{"no_mode", 0, "ｶ a", "ｶ a"}));

struct HalfRow {
    const char* label;
    // The lead byte stands in the high half and the trail byte in the low half, as in 0x834B; a
    // single-byte character has a zero high half.
    std::uint16_t mbch;
    std::string out;
};
void PrintTo(const HalfRow& r, std::ostream* os) { *os << r.label; }

class HalfWidthCp932 : public testing::TestWithParam<HalfRow> {};

TEST_P(HalfWidthCp932, GivesOneOrTwoBytes)
{
    const HalfRow& r = GetParam();
    // Two bytes are the most a character can give. No terminator is written, so the returned count
    // must be used to build the string.
    char out[2] = {};
    const std::size_t n = ToHalfWidthCp932Char(r.mbch, out);
    EXPECT_EQ(std::string(out, n), r.out);
}

// A voiced kana splits into base and mark: ガ (83 4B) becomes B6 DE. What has no half-width form,
// such as kanji, hiragana or ヰ, comes back as its own two bytes, and so does a pair that is no
// character.
INSTANTIATE_TEST_SUITE_P(
    Characters, HalfWidthCp932,
    testing::Values(HalfRow{"ga_base_and_mark", 0x834B, "\xB6\xDE"},
                    HalfRow{"po_base_and_mark", 0x837C, "\xCE\xDF"},
                    HalfRow{"a", 0x8341, "\xB1"},
                    HalfRow{"long_vowel", 0x815B, "\xB0"},
                    HalfRow{"wide_A", 0x8260, "A"},
                    HalfRow{"wide_space", 0x8140, " "},
                    HalfRow{"kanji_stays", 0x8ABF, "\x8A\xBF"},
                    HalfRow{"wi_has_no_half", 0x8390, "\x83\x90"},
                    HalfRow{"hiragana_stays", 0x82A9, "\x82\xA9"},
                    HalfRow{"not_a_character", 0x817F, "\x81\x7F"},
                    HalfRow{"single_byte", 0x0041, "A"}));

}  // namespace

// The first unit below a limit, wherever it stands in texts up to 11 units
// long and wherever the search starts, among units at the limit and far
// above it (kanji, U+8000, U+FFFF), which the four-unit steps must pass.
TEST(FindUnitBelow, FindsTheFirstLowUnitFromAnyStart)
{
    for (const char16_t limit : {char16_t{0x0E}, char16_t{0x20}, char16_t{0x3000}, char16_t{0x8000}}) {
        // Eleven units allow up to two full steps of four and each remainder from 0 to 3. Each
        // unit is at or above the largest limit tried or equal to the current one, so nothing here
        // may be reported.
        const std::u16string high = {limit, u'髙', char16_t{0x8000}, char16_t{0xFFFF}, limit, u'駅', char16_t{0xFFFF},
                                     limit, char16_t{0x8001}, u'鳥', limit};
        for (std::size_t length = 0; length <= high.size(); ++length) {
            const std::u16string plain = high.substr(0, length);
            // A start equal to the length is legal, and the length itself is the answer for "not
            // found".
            for (std::size_t from = 0; from <= length; ++from)
                EXPECT_EQ(FindUnitBelow(plain, from, limit), length) << static_cast<int>(limit) << " " << length << " from " << from;
            for (std::size_t at = 0; at < length; ++at) {
                std::u16string text = plain;
                // One below the limit is the highest value that still counts, so a comparison that
                // is off by one shows here. A start past this place must miss it and answer with
                // the length.
                text[at] = static_cast<char16_t>(limit - 1);
                for (std::size_t from = 0; from <= length; ++from)
                    EXPECT_EQ(FindUnitBelow(text, from, limit), from <= at ? at : length)
                        << static_cast<int>(limit) << " " << length << " at " << at << " from " << from;
            }
        }
    }
}
