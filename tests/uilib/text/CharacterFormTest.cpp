/*
 * Drives ConvertCharacterForm through a table of mode words and through texts long enough to be
 * converted in several pieces. Convert wraps the call and demands a zero result, so the table rows
 * and the piece tests compare only the text. The low digits of the type pick the mode and the
 * higher bits add options, which is why 7 alone copies while 0x1D0007 converts.
 */
#include "uilib/text/CharacterForm.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::u16string Convert(std::u16string_view in, std::uint32_t type) {
    const CSprString src(in);
    // Old text in the destination shows up a conversion that appends or writes nothing, above all
    // in the empty row.
    CSprString dst(u"stale");
    EXPECT_EQ(ConvertCharacterForm(src, dst, type), 0);
    return dst.Str();
}

struct FormCase {
    const char* label;
    const char16_t* in;
    std::uint32_t type;
    const char16_t* expected;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.label; }

class CharacterFormTable : public ::testing::TestWithParam<FormCase> {};

}  // namespace

TEST_P(CharacterFormTable, Converts) {
    const FormCase& c = GetParam();
    EXPECT_EQ(Convert(c.in, c.type), std::u16string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CharacterFormTable,
    ::testing::Values(
        FormCase{"mode1_ascii_only", u"1２3", 1, u"一２三"},
        FormCase{"mode2_wide_only", u"1２3", 2, u"1二3"},
        FormCase{"mode3_both", u"1２3", 0x10003, u"一二三"},
        FormCase{"mode4_to_ascii", u"二〇一六年", 4, u"2016年"},
        FormCase{"mode5_to_wide", u"二〇一六", 5, u"２０１６"},
        FormCase{"mode6_wide_letters_digits_space", u"ＡＢ１２　ｃ", 0x190006, u"AB12 c"},
        FormCase{"mode6_voiced_kana_split_with_0x40000", u"ガギ", 0x1D0006, u"ｶﾞｷﾞ"},
        FormCase{"mode6_voiced_kana_kept_without_0x40000", u"ガ", 0x190006, u"ガ"},
        FormCase{"mode6_plain_kana", u"アイ", 0x190006, u"ｱｲ"},
        FormCase{"mode6_kanji_untouched", u"山田", 0x1D0006, u"山田"},
        FormCase{"mode7_half_kana_joined", u"ｶﾞﾊﾟ", 0x1D0007, u"ガパ"},
        FormCase{"mode7_letters_digits_space", u"Ab 1", 0x1D0007, u"Ａｂ　１"},
        FormCase{"mode7_without_options_copies", u"Ab 1ｶ", 7, u"Ab 1ｶ"},
        FormCase{"empty", u"", 0x1D0007, u""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CharacterForm, KanaAndMarkAcrossThePieceCutBecomeOneCharacter) {
    // ｶ is character 255 and ﾞ character 256: the mark joins the first piece.
    std::u16string in(254, u'a');
    in += u"ｶﾞ";
    in += u"ﾊﾟz";
    const std::u16string out = Convert(in, 0x1D0007);
    // The 259 input characters shrink to 257, because both kana and mark pairs join.
    std::u16string expected(254, u'ａ');
    expected += u"ガパｚ";
    EXPECT_EQ(out, expected);
}

TEST(CharacterForm, LongTextsKeepEveryCharacter) {
    std::u16string in;
    for (int i = 0; i < 1000; ++i) {
        in += static_cast<char16_t>(u'0' + i % 10);
    }
    const std::u16string out = Convert(in, 3);
    ASSERT_EQ(out.size(), in.size());
    // Character 999 is the digit 999 % 10 = 9, so the tail past the first pieces is checked too.
    EXPECT_EQ(out[999], u'九');
    // Mode 6 doubling every character (voiced kana) past one 512-character output.
    const std::u16string voiced(600, u'ガ');
    // Each ガ splits into ｶ and ﾞ, so 600 characters give 1200.
    EXPECT_EQ(Convert(voiced, 0x1D0006).size(), 1200u);
}

TEST(CharacterForm, SourceMayBeTheDestination) {
    CSprString s(u"1２3");
    // Writing the result before the source is fully read would spoil the text here.
    EXPECT_EQ(ConvertCharacterForm(s, s, 3), 0);
    EXPECT_EQ(s.View(), u"一二三");
}
