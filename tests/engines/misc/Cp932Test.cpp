// CP932 <-> UTF-16 on the portable core: the characters Japanese users type
// every day, the ones Windows encodes differently from other Shift-JIS tables,
// and bytes that are not text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "misc/core/Cp932.h"

using namespace qn::misc;

namespace {

struct RoundTrip {
    const char* label;
    const char* utf8;
    std::string cp932;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.label; }

class Cp932RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(Cp932RoundTrip, EncodesAndDecodes)
{
    const RoundTrip& c = GetParam();
    const std::u16string text = Utf8ToUtf16(c.utf8);
    // The flag starts at the opposite of the expected value, so the check below passes only if the
    // call really sets it. The other tests of these flags do the same.
    bool mapped = false;
    EXPECT_EQ(Utf16ToCp932(text, &mapped), c.cp932);
    EXPECT_TRUE(mapped);
    bool valid = false;
    EXPECT_EQ(Cp932ToUtf16(c.cp932, &valid), text);
    EXPECT_TRUE(valid);
}

// The second byte of 表 is 0x5C, the same value as an ASCII backslash, so code that scans bytes for
// a backslash without tracking lead bytes would split the character. The last row is U+E000, the
// first private-use character, written as UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Japanese, Cp932RoundTrip,
    testing::Values(
        RoundTrip{"nengajo", "年賀状", "\x94\x4E\x89\xEA\x8F\xF3"},
        RoundTrip{"ascii", "ABC abc 123", "ABC abc 123"},
        RoundTrip{"fullwidth_tilde", "～", "\x81\x60"},
        RoundTrip{"fullwidth_minus", "－", "\x81\x7C"},
        RoundTrip{"circled_one", "①", "\x87\x40"},
        RoundTrip{"taka_ibm", "髙", "\xFB\xFC"},
        RoundTrip{"halfwidth_help", "ﾍﾙﾌﾟ", "\xCD\xD9\xCC\xDF"},
        RoundTrip{"trail_backslash", "表示", "\x95\x5C\x8E\xA6"},
        RoundTrip{"roman_numeral_nec", "Ⅰ", "\x87\x54"},
        RoundTrip{"small_roman_ibm", "ⅰ", "\xFA\x40"},
        RoundTrip{"not_sign", "￢", "\x81\xCA"},
        RoundTrip{"kabu", "㈱", "\x87\x8A"},
        RoundTrip{"private_use", "\xEE\x80\x80", "\xF0\x40"}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.label); });

TEST(Cp932, DecodeOnlyFormsReadBackAsTheirCharacter)
{
    // NEC-selected and duplicate codes decode, but encoding picks Windows' code.
    EXPECT_EQ(Cp932ToUtf16(std::string("\xEE\xE0")), Utf8ToUtf16("髙"));
    // This code does not survive a round trip: it decodes to ￢, which the table above encodes as
    // 81 CA. Likewise 髙 read from EE E0 is written back as FB FC.
    EXPECT_EQ(Cp932ToUtf16(std::string("\xEE\xF9")), Utf8ToUtf16("￢"));
    EXPECT_EQ(Utf16ToCp932(Utf8ToUtf16("∵")), "\x81\xE6");
}

TEST(Cp932, WaveDashHasNoFormAndBecomesQuestionMark)
{
    // U+301C (〜 as typed on other systems) has no CP932 code; Windows writes '?'.
    bool mapped = true;
    EXPECT_EQ(Utf16ToCp932(Utf8ToUtf16("〜"), &mapped), "?");
    EXPECT_FALSE(mapped);
}

TEST(Cp932, BestFitFollowsWindows)
{
    bool mapped = false;
    // Each character gets a near equivalent: é becomes e, the yen sign becomes byte 0x5C and ¢
    // becomes the two-byte 81 91. The flag still reports success, so it does not mean that the
    // text can be restored.
    EXPECT_EQ(Utf16ToCp932(Utf8ToUtf16("é¥¢"), &mapped), "e\x5C\x81\x91");
    EXPECT_TRUE(mapped);
}

struct Invalid {
    const char* label;
    // A std::string carries its own length, which the row with a NUL after the lead byte needs; a
    // plain C string would end there.
    std::string bytes;
    std::u16string expected;
};

void PrintTo(const Invalid& c, std::ostream* os) { *os << c.label; }

class Cp932Invalid : public testing::TestWithParam<Invalid> {};

TEST_P(Cp932Invalid, BecomesMiddleDotAndIsReported)
{
    const Invalid& c = GetParam();
    bool valid = true;
    EXPECT_EQ(Cp932ToUtf16(c.bytes, &valid), c.expected);
    EXPECT_FALSE(valid);
}

// What happens to the second byte depends on its value. A space, 0x7F or 0xFF after the lead is
// swallowed into the single middle dot, but a NUL is kept as a character of its own. The literal
// before "B" is split because B is a hex digit and would otherwise extend the \x7F escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Cp932Invalid,
    testing::Values(
        Invalid{"lone_lead_at_end", "A\x81", u"A\u30FB"},
        Invalid{"lead_with_space", "\x81\x20", u"\u30FB"},
        Invalid{"lead_with_7F", "\x81\x7F" "B", u"\u30FB" "B"},
        Invalid{"unassigned_row", "\x85\x40", u"\u30FB"},
        Invalid{"lead_with_FF", "\x81\xFF", u"\u30FB"},
        Invalid{"lead_before_nul", std::string("\x81\0", 2), std::u16string(u"\u30FB\0", 2)}),
    [](const testing::TestParamInfo<Invalid>& info) { return std::string(info.param.label); });

TEST(Cp932, SingleBytesOutsideJisMapLikeWindows)
{
    EXPECT_EQ(Cp932ToUtf16(std::string("\x80\xA0\xFD\xFE\xFF")), u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3");
    EXPECT_EQ(Utf16ToCp932(u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"), "\x80\xA0\xFD\xFE\xFF");
}

TEST(Cp932, MeasuresWithoutBufferAndNeverWritesPastIt)
{
    const std::string bytes = "\x94\x4E\x89\xEA\x8F\xF3";
    EXPECT_EQ(Cp932ToUtf16(bytes.data(), bytes.size(), nullptr, 0), 3u);
    char16_t small[2] = {u'x', u'x'};
    // The return value is the full need of 3 units although only one fits, and the second slot
    // keeps its filler.
    EXPECT_EQ(Cp932ToUtf16(bytes.data(), bytes.size(), small, 1), 3u);
    EXPECT_EQ(small[0], u'\u5E74');
    EXPECT_EQ(small[1], u'x');

    const std::u16string text = Utf8ToUtf16("年賀");
    EXPECT_EQ(Utf16ToCp932(text.data(), text.size(), nullptr, 0), 4u);
    char out[3] = {'x', 'x', 'x'};
    // The limit counts bytes, not characters. Two kanji need 4 bytes, so a capacity of 3 leaves
    // the lead byte of 賀 without its trail byte; a result above the capacity tells the caller that
    // the output was cut.
    EXPECT_EQ(Utf16ToCp932(text.data(), text.size(), out, 3), 4u);
    EXPECT_EQ(std::string(out, 3), "\x94\x4E\x89");
}

TEST(Cp932, LeadBytesAndCharacterLength)
{
    // Lead bytes form two ranges, 0x81 to 0x9F and 0xE0 to 0xFC. The values between them are
    // single bytes, among them the half-width kana such as 0xB1.
    EXPECT_TRUE(IsCp932LeadByte(0x81));
    EXPECT_TRUE(IsCp932LeadByte(0x9F));
    EXPECT_TRUE(IsCp932LeadByte(0xE0));
    EXPECT_TRUE(IsCp932LeadByte(0xFC));
    EXPECT_FALSE(IsCp932LeadByte(0x80));
    EXPECT_FALSE(IsCp932LeadByte(0xA0));
    EXPECT_FALSE(IsCp932LeadByte(0xDF));
    EXPECT_FALSE(IsCp932LeadByte(0xFD));
    EXPECT_EQ(Cp932CharLength("\x95\x5C", 2), 2u);
    // A lead byte with nothing after it counts as length 1, so a caller stepping through a buffer
    // by this length does not run past its end.
    EXPECT_EQ(Cp932CharLength("\x95", 1), 1u);
    EXPECT_EQ(Cp932CharLength("\xB1", 1), 1u);
}

TEST(Cp932, EveryEncodableCharacterRoundTrips)
{
    // The counter is wider than 16 bits because a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end. Surrogates are skipped since one alone is not a character.
    for (char32_t u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const char16_t ch = static_cast<char16_t>(u);
        bool mapped = false;
        const std::string bytes = Utf16ToCp932(std::u16string_view(&ch, 1), &mapped);
        if (!mapped)
            continue;
        const std::u16string back = Cp932ToUtf16(bytes);
        // Best-fit forms (é -> e, ¢ -> ￠) read back as another character,
        // whose code is the same bytes again.
        ASSERT_EQ(back.size(), 1u) << std::hex << static_cast<unsigned>(u);
        if (back[0] != ch) {
            ASSERT_EQ(Utf16ToCp932(back), bytes) << std::hex << static_cast<unsigned>(u);
        }
    }
}

TEST(Utf8, SurrogatePairsAndBrokenSequences)
{
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\x8D"), u"\U0001F38D");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F38D"), "\xF0\x9F\x8E\x8D");
    // A cut-off three-byte sequence gives one U+FFFD for each of its two leftover bytes, not one
    // for the whole. A lone surrogate going the other way is also written as U+FFFD.
    EXPECT_EQ(Utf8ToUtf16("a\xE3\x81"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf8, SourceTextAsCp932)
{
    EXPECT_EQ(Utf8ToCp932("髙橋 三重県"), "\xFB\xFC\x8B\xB4\x20\x8E\x4F\x8F\x64\x8C\xA7");
    EXPECT_EQ(Utf8ToCp932("〜"), "?");  // no CP932 form
}

}  // namespace
