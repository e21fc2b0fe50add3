/*
 * Checks how a postal code and an address become the customer barcode's data: the seven digits of
 * the code, then the address number drawn from the split parts. The builder gets its splitter and
 * its code lookup as functions in BarcodeServices, so the tests can hand it the extract
 * dictionary, a fixed list of parts or a splitter that knows numbers only. The last test takes the
 * hyphenation rules on their own.
 */
#include <gtest/gtest.h>

#include "PostalTestSupport.h"
#include "postal/core/AddressNormalizer.h"
#include "postal/core/CustomerBarcode.h"

using namespace qn::postal;
using postaltest::ExtractLookup;
using postaltest::U8;

namespace {

struct JapanPostCase {
    const char* label;
    std::u16string_view code;  // empty: looked up from the address
    std::u16string_view address;
    const char* expected;
};

void PrintTo(const JapanPostCase& c, std::ostream* os) { *os << c.label; }

class JapanPostTestAddresses : public testing::TestWithParam<JapanPostCase> {};

TEST_P(JapanPostTestAddresses, GiveThePublishedAddressNumbers)
{
    const auto& c = GetParam();
    EXPECT_EQ(U8(BuildCustomerBarcodeData(c.code, c.address, postaltest::ExtractBarcodeServices())), c.expected);
}

// Chiba shows the whole path: the code is looked up as 2630023, and 3丁目, 30-8 and 403号 give
// 3-30-8-403 directly after it. The F of a floor is dropped, while the B of B604 stays and takes
// the place of the hyphen before it.
INSTANTIATE_TEST_SUITE_P(Published, JapanPostTestAddresses,
    testing::Values(
        JapanPostCase{"Chiba", u"", u"千葉市稲毛区緑町3丁目30-8 郵便ビル403号", "26300233-30-8-403"},
        JapanPostCase{"Taito", u"110-0016", u"東京都台東区台東5-6-3 ABCビル10F", "11000165-6-3-10"},
        JapanPostCase{"Sapporo", u"065-0006", u"北海道札幌市東区北六条東8丁目 郵便センター10号館", "06500068-10"},
        JapanPostCase{"Nirasaki", u"", u"山梨県韮崎市龍岡町下條南割 韮崎400", "4070033400"},
        JapanPostCase{"Kamagaya", u"273-0102", u"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号",
                      "27301023-20-5B604"}),
    [](const testing::TestParamInfo<JapanPostCase>& info) { return std::string(info.param.label); });

// The extraction steps on given parts.
BarcodeServices PartsService(std::vector<AddressPart> parts, std::u16string lookedUp = {})
{
    // Both functions ignore the address they are given. They capture their data by value, so the
    // services stay usable after this function's arguments are gone.
    BarcodeServices s;
    s.split = [parts](std::u16string_view) -> std::optional<std::vector<AddressPart>> { return parts; };
    s.lookupCode = [lookedUp](std::u16string_view) { return lookedUp; };
    return s;
}

// 一丁目 gives 1 and 一番一号 gives 1-1. The 千 of the town is a numeral too but adds nothing.
TEST(CustomerBarcodeSteps, KanjiBlockAndLotNumbers)
{
    const auto s = PartsService({{u"千代田", kPartTown}, {u"一丁目", kPartBlock}, {u"一番一号", kPartLot}});
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"1000001", u"x", s)), "10000011-1-1");
}

TEST(CustomerBarcodeSteps, BothKanjiRunsOfOnePartAreConverted)
{
    const auto s = PartsService({{u"二十三番四号", kPartLot}});
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"1000001", u"x", s)), "100000123-4");
}

// 五番町 is a place name although its kind says building; its 5 must not come between the 3 and the
// 7.
TEST(CustomerBarcodeSteps, APartEndingInBanchoContributesNothing)
{
    const auto s = PartsService({{u"3丁目", kPartBlock}, {u"五番町", kPartBuilding}, {u"7", kPartLot}});
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"1000001", u"x", s)), "10000013-7");
}

// Neither the 六 of the town nor the district reaches the result, which is 0650006 followed by the
// 8 of the block.
TEST(CustomerBarcodeSteps, PartsBeforeKind32AreSkipped)
{
    const auto s = PartsService({{u"北六条東", kPartTown}, {u"東", kPartDistrict}, {u"8丁目", kPartBlock}});
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"0650006", u"x", s)), "06500068");
}

// The limit covers code and address number together and hyphens count: 7 digits leave 13
// characters, which end in the middle of 9012.
TEST(CustomerBarcodeSteps, ResultIsCutAtTwentyCharacters)
{
    const auto s = PartsService({{u"1234-5678-9012-3456", kPartLot}});
    const auto r = BuildCustomerBarcodeData(u"1000001", u"x", s);
    EXPECT_EQ(U8(r), "10000011234-5678-901");
}

// A code that cannot be read is replaced by the looked-up one, and that one meets the same rule:
// 100-0000 ends in 00 and gives an empty result.
TEST(CustomerBarcodeSteps, PostalCodeForms)
{
    const auto none = PartsService({});
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"１００－０００１", u"x", none)), "1000001");
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"1000000", u"x", none)), "");  // ends in 00
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"12345", u"x", none)), "");
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"12345", u"x", PartsService({}, u"263-0023"))), "2630023");
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"", u"x", PartsService({}, u"100-0000"))), "");
}

// A split that returns nullopt is not an error for the caller: the data is then the postal code
// with no address number.
TEST(CustomerBarcodeSteps, AFailedSplitLeavesTheCodeAlone)
{
    BarcodeServices s;
    s.split = [](std::u16string_view) -> std::optional<std::vector<AddressPart>> { return std::nullopt; };
    EXPECT_EQ(U8(BuildCustomerBarcodeData(u"1000001", u"x", s)), "1000001");
}

// With the dictionary closed the splitter finds only the numbers: a kanji
// numeral in a place name (三重県, 四日市市, 八王子市) must not become part
// of the address number.
TEST(CustomerBarcodeSteps, WithoutTheDictionaryPlaceNamesKeepTheirNumerals)
{
    BarcodeServices numbersOnly;
    numbersOnly.split = [](std::u16string_view a) -> std::optional<std::vector<AddressPart>> {
        return SplitAddress(nullptr, a);
    };
    struct Case {
        std::u16string_view code;
        std::u16string_view address;
        const char* expected;
    };
    // The numerals of 八王子ビル and 第一ハイツ stay out, while the room numbers after them count: 四丁目七番十四号
    // and 203号室 give 4-7-14-203.
    const Case cases[] = {
        {u"514-0006", u"三重県津市広明町13番地", "514000613"},
        {u"510-0086", u"三重県四日市市諏訪栄町1-5", "51000861-5"},
        {u"192-0046", u"東京都八王子市明神町四丁目七番十四号 八王子ビル203号室", "19200464-7-14-203"},
        {u"100-0005", u"東京都千代田区丸の内1丁目2-3 丸の内ビル1205号室", "10000051-2-3-1205"},
        {u"514-0006", u"三重県津市広明町十三番地の二 第一ハイツ三号室", "514000613-2-3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(BuildCustomerBarcodeData(c.code, c.address, numbersOnly)), c.expected) << U8(c.address);
    }
}

struct HyphenCase {
    std::u16string_view input;
    const char* expected;
};

// Leading hyphens go and repeated ones become one, but a single trailing hyphen stays. A hyphen
// beside a kept letter is dropped, so １２－Ａ gives 12A. A slash or a full stop vanishes without
// leaving a hyphen, which joins 1/2.3 into 123.
TEST(CustomerBarcodeSteps, Hyphenation)
{
    const HyphenCase cases[] = {
        {u"3丁目30-8郵便ビル403号", "3-30-8-403"},
        {u"5-6-3ABCビル10F", "5-6-3-10"},
        {u"3丁目-20-5郵便・A&bコーポB604号", "3-20-5B604"},
        {u"１２－Ａ", "12A"},
        {u"--1--2--", "1-2-"},
        {u"1/2.3", "123"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U8(HyphenateAddressNumber(c.input)), c.expected) << U8(c.input);
    }
}

}  // namespace
