// The customer barcode's bars: addresses as users write them, through the
// postal engine's address number, to the 67 bars of Japan Post's manual.
#include <gtest/gtest.h>

#include <string>

#include "PostalTestSupport.h"
#include "cardcontrols/core/CustomerBarcodeBars.h"
#include "postal/core/CustomerBarcode.h"

using namespace qn::ctl;

namespace {

struct AddressCase {
    const char* label;
    std::u16string_view code;  // empty: looked up from the address
    std::u16string_view address;
    const char* data;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.label; }

class BarcodeOfAddress : public testing::TestWithParam<AddressCase> {};

// Whatever the user wrote, the bars carry the same number: kanji numerals
// and every kind of dash are read as the digits and hyphens they stand for.
TEST_P(BarcodeOfAddress, CarriesTheAddressNumber) {
    const AddressCase& c = GetParam();
    const std::u16string data =
        qn::postal::BuildCustomerBarcodeData(c.code, c.address, postaltest::ExtractBarcodeServices());
    EXPECT_EQ(postaltest::U8(data), c.data);
    EXPECT_EQ(EncodeCustomerBarcode(data).size(), kBarcodeBars);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BarcodeOfAddress,
    testing::Values(
        AddressCase{"ChibaPublished", u"", u"千葉市稲毛区緑町3丁目30-8 郵便ビル403号", "26300233-30-8-403"},
        AddressCase{"TaitoBuildingFloor", u"110-0016", u"東京都台東区台東5-6-3 ABCビル10F", "11000165-6-3-10"},
        AddressCase{"KanjiChomeBanchiGo", u"100-0014", u"東京都千代田区永田町二丁目三番一号", "10000142-3-1"},
        AddressCase{"KanjiTens", u"100-0014", u"東京都千代田区永田町一丁目十一番三十二号", "10000141-11-32"},
        AddressCase{"FullWidthHyphenMinus", u"100-0014", u"東京都千代田区永田町２－３－１", "10000142-3-1"},
        AddressCase{"MinusSign", u"100-0014", u"東京都千代田区永田町2−3−1", "10000142-3-1"},
        AddressCase{"LongVowelMark", u"100-0014", u"東京都千代田区永田町2ー3ー1", "10000142-3-1"},
        AddressCase{"Hyphen2010", u"100-0014", u"東京都千代田区永田町2‐3‐1", "10000142-3-1"},
        AddressCase{"EnDash", u"100-0014", u"東京都千代田区永田町2–3–1", "10000142-3-1"},
        AddressCase{"HalfWidthProlonged", u"100-0014", u"東京都千代田区永田町2ｰ3ｰ1", "10000142-3-1"},
        AddressCase{"NoNumberNoPart", u"100-0014", u"東京都千代田区永田町", "1000014"},
        AddressCase{"BuildingWithLetterRoom", u"273-0102",
                    u"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号", "27301023-20-5B604"}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.label); });

TEST(CustomerBarcodeBars, PublishedExampleAsTheManualDrawsIt) {
    // Start, 2 6 3 0 0 2 3, 3 - 3 0 - 8 - 4 0 3, three CC4, check digit 5, stop.
    EXPECT_EQ(BarPattern(EncodeCustomerBarcode(u"26300233-30-8-403")),
              "13"
              "132321312144144132312"
              "312414312144414231414123144312"
              "432432432"
              "141"
              "31");
}

// Worked by hand from the manual's rules: the address number, the CC4
// filler, the check digit (sum to a multiple of 19) and the bars of each
// symbol. One address written the ways users write it gives the same bars.
TEST(CustomerBarcodeBars, AddressesGiveTheBarsWorkedByHand) {
    // 5 1 4 0 0 0 6 | 1 3 | eleven CC4; sum 174, check 16 = CC6.
    const std::string tsu = "13"
                            "141114123144144144321"
                            "114312"
                            "432432432432432432432432432432432"
                            "423"
                            "31";
    // 1 0 0 0 0 0 5 | 1 - 2 - 3 - 1 2 0 5 | three CC4; sum 92, check 3.
    const std::string marunouchi = "13"
                                   "114144144144144144141"
                                   "114414132414312414114132144141"
                                   "432432432"
                                   "312"
                                   "31";
    struct Case {
        std::u16string_view code;
        std::u16string_view address;
        const std::string& bars;
    };
    const Case cases[] = {
        {u"514-0006", u"三重県津市広明町13番地", tsu},
        {u"514-0006", u"三重県津市広明町十三番地", tsu},
        {u"５１４－０００６", u"三重県津市広明町１３番地", tsu},
        {u"", u"三重県津市広明町13番地", tsu},
        {u"100-0005", u"東京都千代田区丸の内1丁目2-3 丸の内ビル1205号室", marunouchi},
        {u"100-0005", u"東京都千代田区丸の内一丁目二番三号 丸の内ビル1205号室", marunouchi},
        {u"１００－０００５", u"東京都千代田区丸の内１丁目２－３　丸の内ビル１２０５号室", marunouchi},
        {u"100-0005", u"東京都千代田区丸の内1-2-3 丸の内ビル1205", marunouchi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(postaltest::U8(c.address));
        const std::u16string data =
            qn::postal::BuildCustomerBarcodeData(c.code, c.address, postaltest::ExtractBarcodeServices());
        EXPECT_EQ(BarPattern(EncodeCustomerBarcode(data)), c.bars);
    }
}

TEST(CustomerBarcodeBars, LettersTakeAControlCodeAndADigit) {
    struct Case {
        std::u16string_view data;
        std::vector<int> tail;  // the symbols from the eighth on
    };
    const Case cases[] = {
        {u"27301023-20-5B604", {3, 10, 2, 0, 10, 5, 11, 1, 6, 0, 4, 14, 14}},
        {u"1000001K", {12, 0, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}},
        {u"1000001Z", {13, 5, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}},
        // A letter on the last place keeps its control code, its digit is cut.
        {u"10000011-2-3-4-5-6A", {1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6, 11, 0}},
        {u"10000011-2-3-4-5-67A", {1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6, 7, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(postaltest::U8(c.data));
        const auto symbols = BarcodeSymbols(c.data);
        ASSERT_TRUE(symbols);
        const std::vector<int> tail(symbols->begin() + 7, symbols->end());
        EXPECT_EQ(tail, c.tail);
        int sum = BarcodeCheckValue(*symbols);
        for (int v : *symbols)
            sum += v;
        EXPECT_EQ(sum % 19, 0);
    }
}

TEST(CustomerBarcodeBars, DataThatIsNoBarcodeGivesNoBars) {
    for (std::u16string_view data : {u"", u"123456", u"12345A7", u"1000001あ", u"1000001-a"})
        EXPECT_TRUE(EncodeCustomerBarcode(data).empty()) << postaltest::U8(data);
}

TEST(CustomerBarcodeBars, GeometryScalesWithThePrintSize) {
    const BarGeometry ten = BarGeometry::ForPostSize(100);
    EXPECT_DOUBLE_EQ(ten.pitch, 120);
    EXPECT_DOUBLE_EQ(ten.width, 60);
    EXPECT_DOUBLE_EQ(ten.longHeight, 360);
    EXPECT_DOUBLE_EQ(ten.timingHeight, 120);
    // 79.8 mm: well inside the 86 mm of the control's frame.
    EXPECT_DOUBLE_EQ(ten.TotalWidth(), 7980);
    EXPECT_DOUBLE_EQ(BarGeometry::ForPostSize(80).pitch, 96);
    EXPECT_DOUBLE_EQ(BarGeometry::ForPostSize(115).longHeight, 414);
    EXPECT_DOUBLE_EQ(BarGeometry::ForPostSize(200).pitch, 138) << "kept within 80-115";

    const std::vector<BarRect> rects = LayoutBars({Bar::Long, Bar::Up, Bar::Down, Bar::Timing}, ten);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_DOUBLE_EQ(rects[1].left, 120);
    EXPECT_DOUBLE_EQ(rects[0].bottom - rects[0].top, 360);
    EXPECT_DOUBLE_EQ(rects[1].top, 0);
    EXPECT_DOUBLE_EQ(rects[1].bottom, 240);
    EXPECT_DOUBLE_EQ(rects[2].top, 120);
    EXPECT_DOUBLE_EQ(rects[2].bottom, 360);
    EXPECT_DOUBLE_EQ(rects[3].top, 120);
    EXPECT_DOUBLE_EQ(rects[3].bottom, 240);
}

}  // namespace
