/*
 * Checks how an address is cut into typed parts and how those parts travel through a byte block.
 * With a dictionary the splitter recognises places as well; with a null one it finds the numbers
 * and what follows them. The block is made in two calls, the first with no buffer to learn the
 * size and the second to fill a buffer of that size. Decoding either gives back equal parts or
 * refuses the block.
 */
#include <gtest/gtest.h>

#include "PostalTestSupport.h"
#include "postal/core/AddressSplitter.h"
#include "misc/core/ByteStream.h"

using namespace qn::postal;
using postaltest::ExtractLookup;
using postaltest::U8;

namespace {

// Flattens a split into one string, so that the number, order, kind and text of the parts are
// compared at once and a failure shows the whole split. An empty list gives an empty string.
std::string Describe(const std::vector<AddressPart>& parts)
{
    std::string s;
    for (const auto& p : parts) {
        s += std::to_string(p.kind) + ":" + U8(p.text) + "|";
    }
    return s;
}

struct SplitCase {
    const char* label;
    std::u16string_view address;
    const char* parts;  // kind:text|...
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }

class SplitWithDictionary : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWithDictionary, GivesTypedParts)
{
    EXPECT_EQ(Describe(SplitAddress(&ExtractLookup(), GetParam().address)), GetParam().parts);
}

// The parts keep the user's spelling, such as 鎌ヶ谷, and lose the blanks between them. A hyphen
// stays with a number: 5-6-3 after a town becomes 5- as kind 32 and 6-3 as kind 33, while a lone
// 400 is kind 33 at once.
INSTANTIATE_TEST_SUITE_P(Addresses, SplitWithDictionary,
    testing::Values(
        SplitCase{"ChomeLotBuilding", u"千葉市稲毛区緑町3丁目30-8 郵便ビル403号",
                  "2:千葉市稲毛区|3:緑町|32:3丁目|33:30-8|34:郵便ビル403号|"},
        SplitCase{"HyphenatedBlock", u"東京都台東区台東5-6-3 ABCビル10F",
                  "1:東京都|2:台東区|3:台東|32:5-|33:6-3|34:ABCビル10F|"},
        SplitCase{"TownWithKanjiNumber", u"北海道札幌市東区北六条東8丁目 郵便センター10号館",
                  "1:北海道|2:札幌市東区|3:北六条東|32:8丁目|34:郵便センター10号館|"},
        SplitCase{"DistrictThenNumber", u"山梨県韮崎市龍岡町下條南割 韮崎400",
                  "1:山梨県|2:韮崎市|3:龍岡町下條南割|5:韮崎|33:400|"},
        SplitCase{"DistrictBlockDashes", u"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号",
                  "1:千葉県|2:鎌ケ谷市|3:右京塚|5:東|32:3丁目|33:-20-5|34:郵便・A&bコーポB604号|"},
        SplitCase{"OazaAndKanjiNumbers", u"東京都千代田区大字千代田一丁目一番一号",
                  "1:東京都|2:千代田区|4:大字|3:千代田|32:一丁目|33:一番一号|"},
        SplitCase{"SmallKeKeepsTheUsersText", u"千葉県鎌ヶ谷市東鎌ヶ谷2-1",
                  "1:千葉県|2:鎌ヶ谷市|3:東鎌ヶ谷|32:2-|33:1|"},
        SplitCase{"Building", u"東京都千代田区霞が関霞が関ビル12階",
                  "1:東京都|2:千代田区|3:霞が関|5:霞が関ビル|34:12階|"},
        SplitCase{"UnknownPlace", u"どこか町一丁目一番一号", "5:どこか町|32:一丁目|33:一番一号|"},
        SplitCase{"Empty", u"", ""}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.label); });

// A null lookup is a valid argument. Without 丁目 in it, 二十三番四号 stays a single part of kind 33.
TEST(SplitWithoutDictionary, FindsTheNumbersOnly)
{
    EXPECT_EQ(Describe(SplitAddress(nullptr, u"一丁目一番一号")), "32:一丁目|33:一番一号|");
    EXPECT_EQ(Describe(SplitAddress(nullptr, u"二十三番四号")), "33:二十三番四号|");
}

TEST(PartBlock, TheFirstCallsSizeIsTheFilledSize)
{
    const auto parts = SplitAddress(&ExtractLookup(), u"東京都台東区台東5-6-3 ABCビル10F");
    const std::size_t size = EncodeAddressParts(parts, nullptr, 0);
    std::vector<unsigned char> block(size, 0xEE);
    EXPECT_EQ(EncodeAddressParts(parts, block.data(), block.size()), size);
    // The block opens with its own total size as a little-endian 32-bit value, and the byte at
    // offset 4 holds the number of parts.
    const std::uint32_t written = qn::misc::ReadLe32(block.data());
    EXPECT_EQ(written, size);
    EXPECT_EQ(block[4], parts.size());
    const auto decoded = DecodeAddressParts(block.data(), block.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, parts);
}

// A buffer one byte short still gets the needed size as its answer, 22 here, of which 6 are the
// three characters at two bytes each. The 0xEE filling shows that not even a partial block was
// written.
TEST(PartBlock, ASmallerBlockIsNotWritten)
{
    const std::vector<AddressPart> parts = {{u"東京都", kPartPrefecture}};
    const std::size_t size = EncodeAddressParts(parts, nullptr, 0);
    EXPECT_EQ(size, 8u + 4u + 6u + 4u);
    std::vector<unsigned char> block(size - 1, 0xEE);
    EXPECT_EQ(EncodeAddressParts(parts, block.data(), block.size()), size);
    for (unsigned char b : block) {
        ASSERT_EQ(b, 0xEE);
    }
}

// The first two parts are the numbers; the 300 characters of the building are cut at the limit and
// the rest follows as another part of the same kind. With a limit of 255 that rest is 45.
TEST(PartBlock, PartsOf255CharactersAndLongerText)
{
    const std::u16string building(300, u'ビ');
    const auto parts = SplitAddress(nullptr, u"1-2 " + building);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2].text.size(), kMaxPartLength);
    EXPECT_EQ(parts[3].text.size(), 300 - kMaxPartLength);
    EXPECT_EQ(parts[3].kind, kPartBuilding);
    std::vector<unsigned char> block(EncodeAddressParts(parts, nullptr, 0));
    EncodeAddressParts(parts, block.data(), block.size());
    EXPECT_EQ(DecodeAddressParts(block.data(), block.size()), parts);
}

// Every damaged block is a copy of a good one with a single thing wrong, so a refusal can be put
// down to that one change.
TEST(PartBlock, MalformedBlocksAreRefused)
{
    const std::vector<AddressPart> parts = {{u"千代田区", kPartCity}, {u"1-1", kPartLot}};
    std::vector<unsigned char> block(EncodeAddressParts(parts, nullptr, 0));
    EncodeAddressParts(parts, block.data(), block.size());

    EXPECT_FALSE(DecodeAddressParts(block.data(), block.size() - 4).has_value());  // size word differs
    auto longer = block;
    longer.push_back(0);
    EXPECT_FALSE(DecodeAddressParts(longer.data(), longer.size()).has_value());
    auto bigCount = block;
    bigCount[4] = 3;
    EXPECT_FALSE(DecodeAddressParts(bigCount.data(), bigCount.size()).has_value());
    auto bigPart = block;
    // The low byte comes first, so these two make 0x01FF, or 511, far more than the block holds.
    bigPart[8] = 0xFF;
    bigPart[9] = 0x01;
    EXPECT_FALSE(DecodeAddressParts(bigPart.data(), bigPart.size()).has_value());
    EXPECT_FALSE(DecodeAddressParts(nullptr, 8).has_value());
}

}  // namespace
