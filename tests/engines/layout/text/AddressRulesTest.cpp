/*
 * Checks the text rules for names and addresses: expanding corporate abbreviations, dropping or
 * adding a prefecture, and splitting names and lines. The two prefecture rules run from parameter
 * tables, where a row holds the input, the flag bits and the expected text; the other rules use
 * plain tests. UTF-16 results go through Utf8 before most comparisons. The tests share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TextTestSupport.h"
#include "layout/text/AddressRules.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::Utf8;

namespace {

TEST(CorporateNames, AbbreviationsExpandInEveryForm)
{
    EXPECT_EQ(Utf8(ExpandCorporate(u"(株)山田商事")), Utf8(u"株式会社山田商事"));
    EXPECT_EQ(Utf8(ExpandCorporate(u"山田商事（有）")), Utf8(u"山田商事有限会社"));
    // This abbreviation is a single character with no brackets, so matching on brackets alone
    // would miss it.
    EXPECT_EQ(Utf8(ExpandCorporate(u"㈱山田")), Utf8(u"株式会社山田"));
    EXPECT_EQ(Utf8(ExpandCorporate(u"(福)ひまわり会")), Utf8(u"社会福祉法人ひまわり会"));
    // Brackets around anything else stay as they are.
    EXPECT_EQ(Utf8(ExpandCorporate(u"山田(本店)")), Utf8(u"山田(本店)"));
    // An unclosed bracket is not an abbreviation and comes back unchanged.
    EXPECT_EQ(Utf8(ExpandCorporate(u"(株")), Utf8(u"(株"));
}

struct PrefectureCase {
    // The label becomes part of the test name, so it must be unique within its table and use only
    // letters, digits and underscores.
    const char* label;
    std::u16string_view address;
    std::int32_t flags;
    std::u16string_view sender;
    std::u16string_view expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct.
void PrintTo(const PrefectureCase& c, std::ostream* os) { *os << c.label; }

class Prefectures : public ::testing::TestWithParam<PrefectureCase> {};

TEST_P(Prefectures, OmittedAsTheFlagsSay)
{
    const PrefectureCase& c = GetParam();
    EXPECT_EQ(Utf8(ApplyPrefectureFlags(c.address, c.flags, c.sender)), Utf8(std::u16string(c.expected)));
}

// 0x10 drops the prefecture whatever city follows. 0x20 switches on the low bits: 0x01 for
// designated cities, 0x02 for other cities, 0x04 for the sender's own prefecture. So 0x21 shortens
// the Yokohama address but not the Kamakura one, and 0x07 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Prefectures,
    ::testing::Values(
        PrefectureCase{"nothing", u"東京都港区芝1-1", 0, u"", u"東京都港区芝1-1"},
        PrefectureCase{"always_omit", u"東京都港区芝1-1", 0x10, u"", u"港区芝1-1"},
        PrefectureCase{"designated_city", u"神奈川県横浜市中区1", 0x21, u"", u"横浜市中区1"},
        PrefectureCase{"designated_bit_other_city", u"神奈川県鎌倉市1", 0x21, u"", u"神奈川県鎌倉市1"},
        PrefectureCase{"other_city", u"神奈川県鎌倉市1", 0x22, u"", u"鎌倉市1"},
        PrefectureCase{"town_is_no_city", u"神奈川県足柄下郡箱根町1", 0x22, u"", u"神奈川県足柄下郡箱根町1"},
        PrefectureCase{"tokyo_ward_is_no_city", u"東京都港区芝1", 0x23, u"", u"東京都港区芝1"},
        PrefectureCase{"same_as_sender", u"大阪府堺市1", 0x24, u"大阪府吹田市2", u"堺市1"},
        PrefectureCase{"other_than_sender", u"京都府京都市1", 0x24, u"大阪府吹田市2", u"京都府京都市1"},
        PrefectureCase{"bits_without_0x20", u"京都府京都市1", 0x07, u"京都府", u"京都府京都市1"},
        PrefectureCase{"nothing_left_keeps_it", u"北海道", 0x10, u"", u"北海道"},
        PrefectureCase{"no_prefecture", u"横浜市中区1", 0x10, u"", u"横浜市中区1"}),
    [](const auto& info) { return std::string(info.param.label); });

struct AddCase {
    const char* label;
    std::u16string_view address;
    std::int32_t flags;
    std::u16string_view prefecture;
    std::u16string_view expected;
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.label; }

class MissingPrefectures : public ::testing::TestWithParam<AddCase> {};

TEST_P(MissingPrefectures, AddedOnlyWhenAskedAndMissing)
{
    const AddCase& c = GetParam();
    EXPECT_EQ(Utf8(AddMissingPrefecture(c.address, c.flags, c.prefecture)), Utf8(std::u16string(c.expected)));
}

// Only 0x08 asks for the addition. An empty prefecture or an empty address leaves the input as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingPrefectures,
    ::testing::Values(AddCase{"added", u"横浜市中区1", 0x08, u"神奈川県", u"神奈川県横浜市中区1"},
                      AddCase{"leading_blank_dropped", u"　横浜市中区1", 0x08, u"神奈川県", u"神奈川県横浜市中区1"},
                      AddCase{"not_asked", u"横浜市中区1", 0x20, u"神奈川県", u"横浜市中区1"},
                      AddCase{"already_there", u"神奈川県横浜市中区1", 0x08, u"神奈川県", u"神奈川県横浜市中区1"},
                      AddCase{"unknown_code", u"横浜市中区1", 0x08, u"", u"横浜市中区1"},
                      AddCase{"empty_address", u"", 0x08, u"神奈川県", u""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Names, SplitAtTheFirstBlank)
{
    PersonName n = SplitName(u"山田　太郎", false);
    EXPECT_EQ(Utf8(std::u16string(n.family)), Utf8(u"山田"));
    EXPECT_EQ(Utf8(std::u16string(n.given)), Utf8(u"太郎"));
    // The trailing blank must not end up in the given name.
    n = SplitName(u"山田 太郎 ", false);
    EXPECT_EQ(Utf8(std::u16string(n.given)), Utf8(u"太郎"));
    n = SplitName(u"山田太郎", false);
    EXPECT_EQ(Utf8(std::u16string(n.family)), Utf8(u"山田太郎"));
    EXPECT_TRUE(n.given.empty());
    // A joint name without a blank is a given name.
    n = SplitName(u"花子", true);
    EXPECT_TRUE(n.family.empty());
    EXPECT_EQ(Utf8(std::u16string(n.given)), Utf8(u"花子"));
}

TEST(WrapCharacters, SplitInEitherWidthAndDropEmptyPieces)
{
    auto pieces = SplitAtWrap(u"霞が関1-2-3　中央合同庁舎", 0);
    // ASSERT stops the test here, since indexing a shorter result would be out of bounds.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Utf8(pieces[1]), Utf8(u"中央合同庁舎"));
    pieces = SplitAtWrap(u"営業本部/第一営業部／課", 2);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(Utf8(pieces[2]), Utf8(u"課"));
    // The empty piece between the commas is dropped, giving two pieces rather than three.
    pieces = SplitAtWrap(u"a,,b", 1);
    EXPECT_EQ(pieces.size(), 2u);
    pieces = SplitAtWrap(u"a b", -1);  // no wrap character
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(Utf8(pieces[0]), "a b");
    EXPECT_EQ(WrapCharacter(8), 0);
}

}  // namespace
