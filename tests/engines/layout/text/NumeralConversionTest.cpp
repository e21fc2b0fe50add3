/*
 * Checks how numbers in address text are written before layout: in kanji, in shared upright cells,
 * or as typed. The two kanji writers are tested by themselves, then PrepareAddressText on whole
 * strings, with DescribeCells turning its cells back into comparable text. ConversionFor, tested
 * last, picks from two settings words the kind of conversion that PrepareAddressText takes as an
 * argument. One rule runs through the address tables: numbers joined by dashes count as one number
 * and take one form.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "TextTestSupport.h"
#include "layout/text/NumeralConversion.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::Utf8;

namespace {

struct KanjiCase {
    // Becomes the last part of the generated test name, so it must be unique within its table and
    // hold only letters, digits and underscores.
    const char* label;
    std::u16string_view digits;
    // Uses 十 only for two digits without a leading zero, so 20 gives 二十, while 05 and 105 are read
    // digit by digit as in byDigit.
    std::u16string_view positional;
    std::u16string_view byDigit;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; failures then show the label instead of raw bytes.
void PrintTo(const KanjiCase& c, std::ostream* os) { *os << c.label; }

class KanjiNumbers : public ::testing::TestWithParam<KanjiCase> {};

TEST_P(KanjiNumbers, NeverLeaveAZeroBehind)
{
    const KanjiCase& c = GetParam();
    EXPECT_EQ(Utf8(KanjiPositional(c.digits)), Utf8(std::u16string(c.positional)));
    EXPECT_EQ(Utf8(KanjiDigits(c.digits)), Utf8(std::u16string(c.byDigit)));
    // Looks for half-width and full-width zeros in the results themselves, so a wrong expected
    // value in the table cannot let one through; 〇 is the permitted zero.
    for (char16_t ch : KanjiPositional(c.digits) + KanjiDigits(c.digits)) {
        EXPECT_NE(ch, u'0');
        EXPECT_NE(ch, u'０');
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KanjiNumbers,
                         ::testing::Values(KanjiCase{"zero", u"0", u"〇", u"〇"},
                                           KanjiCase{"one", u"1", u"一", u"一"},
                                           KanjiCase{"ten", u"10", u"十", u"一〇"},
                                           KanjiCase{"eleven", u"11", u"十一", u"一一"},
                                           KanjiCase{"twenty", u"20", u"二十", u"二〇"},
                                           KanjiCase{"ninety_nine", u"99", u"九十九", u"九九"},
                                           KanjiCase{"leading_zero", u"05", u"〇五", u"〇五"},
                                           KanjiCase{"three_digits", u"105", u"一〇五", u"一〇五"},
                                           KanjiCase{"hundred", u"100", u"一〇〇", u"一〇〇"},
                                           KanjiCase{"full_width", u"３０", u"三十", u"三〇"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct PrepareCase {
    const char* label;
    std::u16string_view text;
    NumeralConversion conversion;
    bool vertical;
    std::u16string_view expected;  // 縦中横 cells in brackets
};
void PrintTo(const PrepareCase& c, std::ostream* os) { *os << c.label; }

class AddressText : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(AddressText, ConvertsAsTheSettingsSay)
{
    const PrepareCase& c = GetParam();
    EXPECT_EQ(Utf8(DescribeCells(PrepareAddressText(c.text, c.conversion, c.vertical))),
              Utf8(std::u16string(c.expected)));
}

// With Kanji, a number beside a dash is read digit by digit (15 in 1-15-3 gives 一五), one standing
// alone takes 十 (15番地 gives 十五番地), and one touching a Latin letter stays in digits. With Kumimoji
// in columns, one digit stands full width, two or three share a cell, and four or more turn to
// kanji. The longest part decides for the whole dashed number: 100-0001 is all kanji because of
// 0001, yet 3丁目1234番地5号 holds three separate numbers. Rows keep the dash as typed and have no
// shared cells.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressText,
    ::testing::Values(
        PrepareCase{"hyphenated_by_digit", u"1-15-3", NumeralConversion::Kanji, true, u"一ー一五ー三"},
        PrepareCase{"chome_positional", u"3丁目15番地", NumeralConversion::Kanji, true, u"三丁目十五番地"},
        PrepareCase{"ten_keeps_no_zero", u"10番地", NumeralConversion::Kanji, true, u"十番地"},
        PrepareCase{"room_number_by_digit", u"201号室", NumeralConversion::Kanji, true, u"二〇一号室"},
        PrepareCase{"full_width_hyphen", u"２－１０", NumeralConversion::Kanji, true, u"二ー一〇"},
        PrepareCase{"keep_vertical_is_full_width", u"1-2 A棟", NumeralConversion::Keep, true, u"１ー２　Ａ棟"},
        PrepareCase{"latin_neighbour_not_converted", u"ABCビル10F", NumeralConversion::Kanji, true, u"ＡＢＣビル１０Ｆ"},
        PrepareCase{"room_after_letter", u"B604", NumeralConversion::Kanji, true, u"Ｂ６０４"},
        PrepareCase{"kumimoji_two_digits", u"12番5号", NumeralConversion::Kumimoji, true, u"[12]番５号"},
        PrepareCase{"kumimoji_three_digits", u"123番地", NumeralConversion::Kumimoji, true, u"[123]番地"},
        PrepareCase{"kumimoji_four_digits_kanji", u"1234番地", NumeralConversion::Kumimoji, true, u"一二三四番地"},
        PrepareCase{"kumimoji_hyphenated", u"1-23", NumeralConversion::Kumimoji, true, u"１ー[23]"},
        PrepareCase{"horizontal_kanji", u"1-2-3", NumeralConversion::Kanji, false, u"一-二-三"},
        PrepareCase{"horizontal_has_no_kumimoji", u"12", NumeralConversion::Kumimoji, false, u"12"},
        PrepareCase{"horizontal_keep", u"1-2 A", NumeralConversion::Keep, false, u"1-2 A"},
        PrepareCase{"half_width_kana_joined", u"ｶﾞｰﾃﾞﾝ", NumeralConversion::Keep, true, u"ガーデン"},
        // One number keeps one form: all in cells (or upright), or all in kanji.
        PrepareCase{"kumimoji_postal_code", u"〒100-0001", NumeralConversion::Kumimoji, true, u"〒一〇〇ー〇〇〇一"},
        PrepareCase{"kumimoji_long_house_number", u"梅田3-1-1234", NumeralConversion::Kumimoji, true, u"梅田三ー一ー一二三四"},
        PrepareCase{"kumimoji_short_house_number", u"梅田3-1-12", NumeralConversion::Kumimoji, true, u"梅田３ー１ー[12]"},
        PrepareCase{"kumimoji_each_number_its_own", u"3丁目1234番地5号", NumeralConversion::Kumimoji, true,
                    u"３丁目一二三四番地５号"},
        PrepareCase{"kumimoji_em_dash", u"2—15—7", NumeralConversion::Kumimoji, true, u"２ー[15]ー７"},
        PrepareCase{"kumimoji_ten_digits", u"1234567890番地", NumeralConversion::Kumimoji, true, u"一二三四五六七八九〇番地"},
        PrepareCase{"horizontal_dash_kept", u"1—10", NumeralConversion::Kanji, false, u"一—一〇"}),
    [](const auto& info) { return std::string(info.param.label); });

class NumberAfterADash : public ::testing::TestWithParam<texttest::DashCase> {};

// Every dash a user may type between numbers gives the same printed number.
TEST_P(NumberAfterADash, ComesOutTheSameWhicheverDash)
{
    const std::u16string dash(1, GetParam().dash);
    // Each text would come out differently if its dash were not recognised: 10 after a dash would
    // turn into 十, and 100 before 0001 would share a cell instead of following the longer part
    // into kanji.
    const struct {
        // Owns its characters because the text is joined at run time; expected can be a view since
        // it points at a literal.
        std::u16string text;
        NumeralConversion conversion;
        std::u16string_view expected;
    } cases[] = {
        {u"1" + dash + u"10", NumeralConversion::Kanji, u"一ー一〇"},
        {u"3" + dash + u"20" + dash + u"5", NumeralConversion::Kanji, u"三ー二〇ー五"},
        {u"10" + dash + u"1", NumeralConversion::Kumimoji, u"[10]ー１"},
        {u"100" + dash + u"0001", NumeralConversion::Kumimoji, u"一〇〇ー〇〇〇一"},
        {u"1" + dash + u"2", NumeralConversion::Keep, u"１ー２"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(DescribeCells(PrepareAddressText(c.text, c.conversion, true))),
                  Utf8(std::u16string(c.expected)))
            << Utf8(c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberAfterADash, ::testing::ValuesIn(texttest::kNumberDashes),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AddressTextPieces, ConvertedAsPartsOfTheWhole)
{
    std::vector<std::size_t> cellEnds;
    const std::u16string_view text = u"北1条西2丁目ビル10F";
    // Exclusive ends of the pieces 北1条西, 2丁目, ビル and 10F, counted in source characters. The call
    // reports the matching ends counted in cells, and here they agree because each character
    // yields one cell.
    const std::size_t ends[] = {4, 7, 9, text.size()};
    const CellText cells = PrepareAddressText(text, NumeralConversion::Kanji, true, ends, cellEnds);
    // Asking for piece ends must not change the conversion, so the cells equal those of the plain
    // call on the same text.
    EXPECT_EQ(Utf8(DescribeCells(cells)), Utf8(DescribeCells(PrepareAddressText(text, NumeralConversion::Kanji, true))));
    EXPECT_EQ(Utf8(DescribeCells(cells)), Utf8(u"北一条西二丁目ビル１０Ｆ"));
    EXPECT_EQ(cellEnds, (std::vector<std::size_t>{4, 7, 9, 12}));
}

struct GroupCase {
    const char* label;
    NumeralGroup group;
    bool vertical;
    std::uint32_t numeral, kumimoji;
    NumeralConversion expected;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.label; }

class ConversionWords : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ConversionWords, ReadTheRightBits)
{
    const GroupCase& c = GetParam();
    EXPECT_EQ(ConversionFor(c.group, c.vertical, c.numeral, c.kumimoji), c.expected);
}

// Columns need 0x2000 in the numeral word and rows need 0x4000, besides a bit for the group. In
// auto_off_vertical both words hold 0x2 but 0x2000 is absent, so the result is Keep; kumimoji_wins
// adds 0x2000 and gets Kumimoji, though the kanji bit is set too. Rows use other group bits, such
// as 0x80 for Address2, which is why 0x17026 converts Address1 in columns and keeps it in rows.
// The kumimoji word has no effect in rows.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionWords,
    ::testing::Values(
        GroupCase{"default_address1_vertical", NumeralGroup::Address1, true, 0x17026, 0, NumeralConversion::Kanji},
        GroupCase{"default_company_vertical", NumeralGroup::Company, true, 0x17026, 0, NumeralConversion::Keep},
        GroupCase{"default_contact_vertical", NumeralGroup::Contact, true, 0x17026, 0, NumeralConversion::Kanji},
        GroupCase{"default_postal_vertical", NumeralGroup::PostalCode, true, 0x17026, 0, NumeralConversion::Kanji},
        GroupCase{"default_address1_horizontal", NumeralGroup::Address1, false, 0x17026, 0, NumeralConversion::Keep},
        GroupCase{"horizontal_bit", NumeralGroup::Address2, false, 0x4000 | 0x80, 0, NumeralConversion::Kanji},
        GroupCase{"horizontal_postal_bit17", NumeralGroup::PostalCode, false, 0x4000 | 0x20000, 0, NumeralConversion::Kanji},
        GroupCase{"auto_off_vertical", NumeralGroup::Address1, true, 0x2, 0x2, NumeralConversion::Keep},
        GroupCase{"kumimoji_wins", NumeralGroup::Address1, true, 0x2002, 0x2, NumeralConversion::Kumimoji},
        GroupCase{"kumimoji_remark", NumeralGroup::Remark, true, 0x2000, 0x10, NumeralConversion::Kumimoji},
        GroupCase{"kumimoji_ignored_horizontal", NumeralGroup::Address1, false, 0x4000, 0x2, NumeralConversion::Keep}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
