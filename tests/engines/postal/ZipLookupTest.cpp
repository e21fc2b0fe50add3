// Lookups on the test extract.
#include <gtest/gtest.h>

#include "PostalTestSupport.h"
#include "postal/core/ZipLookup.h"

using namespace qn::postal;
using postaltest::ExtractLookup;
using postaltest::U8;

namespace {

struct AddressCase {
    const char* label;
    std::u16string_view code;
    const char* withPref;     // nullptr: not found
    const char* withoutPref;
};

// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.label; }

class CodeToAddress : public testing::TestWithParam<AddressCase> {};

// Each code is looked up twice, with and without the prefecture. A null withPref expects both
// lookups to fail.
TEST_P(CodeToAddress, WithAndWithoutThePrefecture)
{
    const auto& c = GetParam();
    const auto a = ExtractLookup().AddressOfCode(c.code, true);
    const auto b = ExtractLookup().AddressOfCode(c.code, false);
    if (c.withPref == nullptr) {
        EXPECT_FALSE(a.has_value());
        EXPECT_FALSE(b.has_value());
        return;
    }
    // ASSERT rather than EXPECT, because the optionals are dereferenced below.
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(U8(*a), c.withPref);
    EXPECT_EQ(U8(*b), c.withoutPref);
}

// The rows cover three rules. Hyphens, full-width digits and the postal mark are accepted, but the
// digits must number seven. A code shared by several places gives the part they have in common:
// two towns of Akita give the city, two municipalities of Hokkaido give the prefecture, which then
// stays even when it was not asked for, as nothing else would be left. A municipality name found
// in two prefectures, such as 府中市, also keeps its prefecture.
INSTANTIATE_TEST_SUITE_P(Codes, CodeToAddress,
    testing::Values(
        AddressCase{"Town", u"1000001", "東京都千代田区千代田", "千代田区千代田"},
        AddressCase{"HyphenForm", u"100-0001", "東京都千代田区千代田", "千代田区千代田"},
        AddressCase{"FullWidth", u"〒１００－０００５", "東京都千代田区丸の内", "千代田区丸の内"},
        AddressCase{"MunicipalityOnly", u"1000000", "東京都千代田区", "千代田区"},
        AddressCase{"TwoTownsShareTheCode", u"0110951", "秋田県秋田市", "秋田市"},
        AddressCase{"TwoMunicipalitiesShareTheCode", u"0040000", "北海道", "北海道"},
        AddressCase{"NameOfTwoPrefecturesKeepsIt", u"1830001", "東京都府中市浅間町", "東京都府中市浅間町"},
        AddressCase{"TheOtherPrefectureOfThatName", u"7220431", "広島県府中市諸毛町", "広島県府中市諸毛町"},
        AddressCase{"ThreeCharacterPrefecture", u"0741273", "北海道深川市音江町", "深川市音江町"},
        AddressCase{"BuildingFloor", u"1006001", "東京都千代田区霞が関霞が関ビル（１階）", "千代田区霞が関霞が関ビル（１階）"},
        AddressCase{"BuildingOfAnotherName", u"4506201", "愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）（１階）",
                    "名古屋市中村区名駅ミッドランドスクエア（高層棟）（１階）"},
        AddressCase{"Unknown", u"9999999", nullptr, nullptr},
        AddressCase{"SixDigits", u"100000", nullptr, nullptr},
        AddressCase{"EightDigits", u"10000011", nullptr, nullptr},
        AddressCase{"Letters", u"abcdefg", nullptr, nullptr},
        AddressCase{"Empty", u"", nullptr, nullptr}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.label); });

TEST(CodeToAddress, EveryCodeOfOnePlaceReadsAsItsPlacesWrite)
{
    // Comparing with an empty list rather than a count makes a failure print the entries that
    // disagree.
    EXPECT_EQ(postaltest::CodesNotAsTheirPlaces(postaltest::Extract()), std::vector<std::string>{});
}

struct CodeCase {
    const char* label;
    std::u16string_view address;
    std::uint32_t code;  // 0: not found
    const char* form;    // the dictionary's form (with prefecture)
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.label; }

class AddressToCode : public testing::TestWithParam<CodeCase> {};

// Companies are switched off by the last argument, so these rows test places alone. The returned
// address is the dictionary's spelling and not the typed one, hence the separate form column.
TEST_P(AddressToCode, LongestUniqueMatch)
{
    const auto& c = GetParam();
    const auto answer = ExtractLookup().CodeOfAddress(c.address, true, false);
    if (c.code == 0) {
        EXPECT_FALSE(answer.Found()) << answer.code;
        return;
    }
    ASSERT_TRUE(answer.Found());
    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(U8(answer.address), c.form);
}

// What the rows fix: small ヶ matches large ケ, a county may be left out, and 北6条 is found as 北六条. A
// text that fits several codes is not found unless something after it decides: 大通西 alone has two
// codes, but 1丁目 selects 600042, and 府中市 needs its town 浅間町. Codes are plain numbers, so 060-0042
// is written 600042 without its leading zero. A building's floor selects the code, while the
// address stays the building's name without the floor.
INSTANTIATE_TEST_SUITE_P(Addresses, AddressToCode,
    testing::Values(
        CodeCase{"TownWithNumbers", u"東京都千代田区千代田1-1", 1000001, "東京都千代田区千代田"},
        CodeCase{"WithoutPrefecture", u"千代田区丸の内１丁目", 1000005, "東京都千代田区丸の内"},
        CodeCase{"MunicipalityOnly", u"東京都千代田区", 1000000, "東京都千代田区"},
        CodeCase{"SmallKe", u"千葉県鎌ヶ谷市東鎌ヶ谷2-1", 2730104, "千葉県鎌ケ谷市東鎌ケ谷"},
        CodeCase{"CountyLeftOut", u"青森県七戸町荒熊内", 392501, "青森県上北郡七戸町荒熊内"},
        CodeCase{"CountyGiven", u"上北郡七戸町荒熊内５", 392501, "青森県上北郡七戸町荒熊内"},
        CodeCase{"TownWithTwoCodesDecidedByItsChome", u"北海道札幌市中央区大通西1丁目", 600042, "北海道札幌市中央区大通西"},
        CodeCase{"TownWithTwoCodesNoChome", u"北海道札幌市中央区大通西", 0, ""},
        CodeCase{"KanjiJoWithDigits", u"札幌市東区北6条東8丁目", 650006, "北海道札幌市東区北六条東"},
        CodeCase{"NameOfTwoPrefecturesDecidedByTown", u"府中市浅間町1-1", 1830001, "東京都府中市浅間町"},
        CodeCase{"NameOfTwoPrefecturesAlone", u"府中市", 0, ""},
        CodeCase{"BuildingFloor", u"東京都千代田区霞が関霞が関ビル１２階", 1006012, "東京都千代田区霞が関霞が関ビル"},
        CodeCase{"BuildingWithoutFloor", u"東京都千代田区霞が関霞が関ビル", 1006090, "東京都千代田区霞が関霞が関ビル"},
        CodeCase{"PrefectureOnly", u"東京都", 0, ""},
        CodeCase{"Nothing", u"どこでもない", 0, ""}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.label); });

TEST(AddressToCodeCompanies, ABusinessCodeNeedsTheCompanysName)
{
    // Without the name the address is the building's floor, not the company on it.
    const std::u16string_view address = u"東京都千代田区霞が関３－２－５霞が関ビル２３階";
    // Companies are searched here, but the text names none, so the answer comes from the building
    // and its floor 23. The expected address is still only the town, because the house number
    // follows it.
    const auto floor = ExtractLookup().CodeOfAddress(address, true, true);
    ASSERT_TRUE(floor.Found());
    EXPECT_EQ(floor.code, 1006023u);
    EXPECT_EQ(U8(floor.address), "東京都千代田区霞が関");

    // The typed name has (株) and ordinary-width JTB, where the dictionary writes 株式会社 and
    // full-width letters; the match has to bridge both.
    const std::u16string named = std::u16string(address) + u" (株)JTB法人東京 霞が関営業部";
    const auto company = ExtractLookup().CodeOfAddress(named, true, true);
    ASSERT_TRUE(company.Found());
    EXPECT_EQ(company.code, 1006051u);
    // The same text with companies off falls back to the floor's code, which shows that the
    // company's name alone made the difference.
    const auto withoutCompanies = ExtractLookup().CodeOfAddress(named, true, false);
    ASSERT_TRUE(withoutCompanies.Found());
    EXPECT_EQ(withoutCompanies.code, 1006023u);
}

TEST(AddressToCodeCompanies, AnotherHouseNumberIsNotTheCompany)
{
    // The company's number is ３－２－５, which is also how ３－２－５０ begins. Comparing only the beginning
    // would wrongly give 1006051; the whole number has to agree, so the answer is the town's code.
    const auto answer = ExtractLookup().CodeOfAddress(u"東京都千代田区霞が関３－２－５０ JTB法人東京", true, true);
    ASSERT_TRUE(answer.Found());
    EXPECT_EQ(answer.code, 1000013u);
}

// The second argument puts the prefecture in address1. The third shortens the legal form in the
// name, from 株式会社 to (株).
TEST(Companies, CodeGivesExactlyNameAndTwoAddresses)
{
    const auto c = ExtractLookup().CorpOfCode(u"100-6051", true, false);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(U8(c->name), "株式会社　ＪＴＢ法人東京　霞が関営業部");
    EXPECT_EQ(U8(c->address1), "東京都千代田区霞が関");
    EXPECT_EQ(U8(c->address2), "３－２－５霞が関ビル２３階");
    const auto noPref = ExtractLookup().CorpOfCode(u"1006051", false, true);
    ASSERT_TRUE(noPref.has_value());
    EXPECT_EQ(U8(noPref->name), "(株)　ＪＴＢ法人東京　霞が関営業部");
    EXPECT_EQ(U8(noPref->address1), "千代田区霞が関");
}

TEST(Companies, SeveralOnOneCodeGiveTheFirstByName)
{
    const auto c = ExtractLookup().CorpOfCode(u"1008241", true, false);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(U8(c->name), "みずほ信託銀行　株式会社");
}

TEST(Companies, AResidentialCodeHasNoCompany)
{
    EXPECT_FALSE(ExtractLookup().CorpOfCode(u"1000001", true, false).has_value());
    // A text that is no postal code gives an empty result, just like a code without a company.
    EXPECT_FALSE(ExtractLookup().CorpOfCode(u"12", true, false).has_value());
}

TEST(Companies, NameGivesTheCodeWithLegalFormWordsIgnored)
{
    // The query leaves out 株式会社 and uses an ordinary space where the stored name has a full-width
    // one.
    const auto c = ExtractLookup().CodeOfCorp(u"ＪＴＢ法人東京 霞が関営業部", true);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->code, 1006051u);
    EXPECT_EQ(U8(c->address1), "東京都千代田区霞が関");
    EXPECT_EQ(U8(c->address2), "３－２－５霞が関ビル２３階");
}

TEST(Companies, ANameWithSeveralCodesIsNotUnique)
{
    // Several codes give no answer rather than the first one, unlike CorpOfCode, which picks the
    // first by name. A legal form alone names no company either.
    EXPECT_FALSE(ExtractLookup().CodeOfCorp(u"内閣府", true).has_value());
    EXPECT_FALSE(ExtractLookup().CodeOfCorp(u"株式会社", true).has_value());
}

// The position in the list is the JIS prefecture number minus one: Tokyo is 13 and stands at index
// 12, Osaka is 27 and stands at 26.
TEST(PlaceTree, FortySevenPrefecturesInJisOrder)
{
    const auto prefs = ExtractLookup().Prefectures();
    ASSERT_EQ(prefs.size(), 47u);
    EXPECT_EQ(U8(prefs[0].name), "北海道");
    EXPECT_EQ(U8(prefs[0].reading), "ﾎｯｶｲﾄﾞｳ");
    EXPECT_EQ(U8(prefs[12].name), "東京都");
    EXPECT_EQ(U8(prefs[26].name), "大阪府");
    EXPECT_EQ(U8(prefs[46].name), "沖縄県");
    for (const auto& p : prefs) {
        EXPECT_EQ(CZipDictionary::LevelOfKey(p.key), 1u);
    }
}

// Accepts the half-width katakana block (U+FF61 to U+FF9F, voicing marks included), ASCII digits
// and parentheses. An empty reading is refused, so a town without one fails the test.
bool IsHalfWidthReading(std::u16string_view s)
{
    for (char16_t ch : s) {
        const bool kana = ch >= 0xFF61 && ch <= 0xFF9F;
        const bool ascii = ch >= u'0' && ch <= u'9';
        if (!kana && !ascii && ch != u'(' && ch != u')') {
            return false;
        }
    }
    return !s.empty();
}

TEST(PlaceTree, LowestKeyThenTheTownsBelowInReadingOrder)
{
    const CZipLookup& z = ExtractLookup();
    const std::uint32_t city = z.LowestPlaceKey(u"東京都千代田区");
    ASSERT_NE(city, 0u);
    EXPECT_EQ(CZipDictionary::LevelOfKey(city), 2u);
    // The chome is below the lowest level of the tree, so text after the town does not change the
    // key.
    EXPECT_EQ(z.LowestPlaceKey(u"東京都千代田区丸の内１丁目"),
              z.LowestPlaceKey(u"東京都千代田区丸の内"));

    std::vector<PlaceEntry> towns;
    // On success Children returns the level of the entries it lists, here 3 for towns below a
    // level 2 city, and not their number; failure is -1.
    ASSERT_EQ(z.Children(city, towns), 3);
    ASSERT_GE(towns.size(), 4u);
    bool chiyoda = false;
    for (std::size_t i = 0; i < towns.size(); ++i) {
        EXPECT_TRUE(IsHalfWidthReading(towns[i].reading)) << U8(towns[i].name) << " " << U8(towns[i].reading);
        if (i > 0) {
            // Readings are compared by code unit. Equal neighbours are allowed, since two towns
            // can be read alike.
            EXPECT_LE(towns[i - 1].reading, towns[i].reading);
        }
        chiyoda = chiyoda || (towns[i].name == u"千代田" && towns[i].reading == u"ﾁﾖﾀﾞ");
    }
    EXPECT_TRUE(chiyoda);
}

// Zero is the "no such place" result of LowestPlaceKey, so passing it on to Children has to fail
// cleanly.
TEST(PlaceTree, BadKeysAndLeavesListNothing)
{
    const CZipLookup& z = ExtractLookup();
    std::vector<PlaceEntry> out;
    EXPECT_EQ(z.Children(0, out), -1);
    // The level sits in the top bits of a key, and here the remaining bits are all ones, far
    // beyond the places there are.
    EXPECT_EQ(z.Children(0x30000000u | 0x0FFFFFFFu, out), -1);
    // A prefecture key used with a town's level bits.
    EXPECT_EQ(z.Children(0x30000000u, out), -1);
    // A town is a valid key but a leaf, and it gets the same -1 as a bad key.
    EXPECT_EQ(z.Children(z.LowestPlaceKey(u"東京都千代田区千代田"), out), -1);
    EXPECT_TRUE(out.empty());
    // The name exists in two prefectures, so there is no single key to return.
    EXPECT_EQ(z.LowestPlaceKey(u"府中市"), 0u);
    EXPECT_EQ(z.LowestPlaceKey(u""), 0u);
}

}  // namespace
