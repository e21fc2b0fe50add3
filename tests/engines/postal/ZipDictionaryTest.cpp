// The dictionary file: what the tool's cleaning rules leave in it, and how
// the reader treats missing and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "PostalTestSupport.h"
#include "TestSupport.h"
#include "postal/core/ZipLibrary.h"
#include "postal/core/ZipLookup.h"

using namespace qn::postal;
using postaltest::Extract;
using postaltest::ExtractLookup;
using postaltest::U8;

namespace {

// Binary mode matters: text mode on Windows would translate line ends and could stop early at a
// 0x1A byte.
std::string ExtractBytes()
{
    std::ifstream in(std::filesystem::path(postaltest::ExtractFolder()) / "zipdic.bin", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks all records and does not use the lookup, so duplicates are counted wherever they lie.
std::size_t RecordsOfCode(std::uint32_t code)
{
    std::size_t n = 0;
    for (std::uint32_t i = 0; i < Extract().CodeCount(); ++i) {
        n += Extract().Code(i).code == code ? 1 : 0;
    }
    return n;
}

TEST(ZipDictionaryFile, HeaderCarriesTheSourceVersionAndDate)
{
    const DictionaryInfo& info = Extract().Info();
    EXPECT_EQ(info.packageVersion, "2.14.73");
    EXPECT_EQ(info.dataVersion.rfind("ver", 0), 0u) << info.dataVersion;
    ASSERT_EQ(info.dataDate.size(), 10u) << info.dataDate;
    EXPECT_EQ(info.dataDate[4], '-');
    // The tool's own counts are compared as text. A missing statistics file or key reads as an
    // empty string, which equals no number, so the test fails then too.
    const std::string stats = std::string(postaltest::ExtractFolder()) + "/zipdic-stats.txt";
    EXPECT_EQ(std::to_string(info.sourceRows), postaltest::Stat(stats, "source_rows"));
    EXPECT_EQ(std::to_string(Extract().CodeCount()), postaltest::Stat(stats, "codes"));
    EXPECT_EQ(std::to_string(Extract().CorpCount()), postaltest::Stat(stats, "corps"));
}

TEST(ZipDictionaryFile, StoredMatchingKeysEqualTheReadersNormalisation)
{
    // The tool and the reader normalise separately; a difference would make names unfindable.
    const CZipDictionary& d = Extract();
    for (std::uint32_t i = 0; i < d.PlaceCount(); ++i) {
        const PlaceRecord p = d.Place(i);
        ASSERT_EQ(U8(NormalizeKey(d.Text(p.name))), U8(d.Text(p.norm))) << U8(d.Text(p.name));
    }
    for (std::uint32_t i = 0; i < d.CorpCount(); ++i) {
        const CorpRecord c = d.Corp(i);
        ASSERT_EQ(U8(CompanyKey(d.Text(c.name))), U8(d.Text(c.normName))) << U8(d.Text(c.name));
    }
}

// Cleaning rules of the tool, seen through the dictionary.
TEST(ZipDictionaryCleaning, ARowListedTwiceIsKeptOnce)
{
    // Codes are stored as numbers, so 0741273 is 741273 here. Written with its leading zero, the
    // literal would be read as octal.
    EXPECT_EQ(RecordsOfCode(741273), 1u);
    EXPECT_EQ(U8(*ExtractLookup().AddressOfCode(u"0741273", true)), "北海道深川市音江町");
}

TEST(ZipDictionaryCleaning, ABuildingFloorBecomesASubAreaWithItsFloorAsRemark)
{
    const CZipLookup& z = ExtractLookup();
    EXPECT_EQ(U8(*z.AddressOfCode(u"1006001", true)), "東京都千代田区霞が関霞が関ビル（１階）");
    // The building's row for no particular floor has no remark in the source, and gets none.
    EXPECT_EQ(U8(*z.AddressOfCode(u"1006090", true)), "東京都千代田区霞が関霞が関ビル");

    std::vector<PlaceEntry> below;
    // The return value tells the level that was listed: 4 for what lies below a town, 3 for the
    // towns of a city.
    ASSERT_EQ(z.Children(z.LowestPlaceKey(u"東京都千代田区霞が関"), below), 4);
    bool building = false;
    for (const auto& e : below) {
        building = building || e.name == u"霞が関ビル";
    }
    EXPECT_TRUE(building);
}

TEST(ZipDictionaryCleaning, ABuildingNameKeepsItsOwnParentheses)
{
    // 名駅ミッドランドスクエア（高層棟）１階: the building keeps "A（B）", the floor is the remark;
    // the building's own row 名駅ミッドランドスクエア stays as the source has it.
    const CZipLookup& z = ExtractLookup();
    EXPECT_EQ(U8(*z.AddressOfCode(u"4506201", true)), "愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）（１階）");
    EXPECT_EQ(U8(*z.AddressOfCode(u"4506290", true)), "愛知県名古屋市中村区名駅ミッドランドスクエア");
}

TEST(ZipDictionaryCleaning, BuildingReadingsLoseOnlyTheFloor)
{
    // Floor rows read "ﾋｶﾞｼｲｹﾌﾞｸﾛｻﾝｼｬｲﾝ601ｶｲ": the building is サンシャイン６０, floor 1.
    const CZipLookup& z = ExtractLookup();
    // Each case names a town, a building directly below it and the reading expected for that
    // building. The two 名駅 rows differ only in the parenthesised part, which must survive in both
    // name and reading.
    struct {
        std::u16string_view town;
        std::u16string_view building;
        const char* reading;
    } const cases[] = {
        {u"東京都豊島区東池袋", u"サンシャイン６０", "ｻﾝｼｬｲﾝ60"},
        {u"東京都千代田区霞が関", u"霞が関ビル", "ｶｽﾐｶﾞｾｷﾋﾞﾙ"},
        {u"愛知県名古屋市中村区名駅", u"ミッドランドスクエア", "ﾐｯﾄﾞﾗﾝﾄﾞｽｸｴｱ"},
        {u"愛知県名古屋市中村区名駅", u"ミッドランドスクエア（高層棟）", "ﾐｯﾄﾞﾗﾝﾄﾞｽｸｴｱ(ｺｳｿｳﾄｳ)"},
    };
    for (const auto& c : cases) {
        std::vector<PlaceEntry> below;
        ASSERT_EQ(z.Children(z.LowestPlaceKey(c.town), below), 4) << U8(c.town);
        // The whole name is compared, because ミッドランドスクエア is also the beginning of ミッドランドスクエア（高層棟）
        // and a prefix match could pick the wrong entry.
        const auto it = std::find_if(below.begin(), below.end(), [&](const PlaceEntry& e) { return e.name == c.building; });
        ASSERT_NE(it, below.end()) << U8(c.building);
        EXPECT_EQ(U8(it->reading), c.reading);
    }
}

TEST(ZipDictionaryCleaning, ATownWithTwoReadingsIsOnePlaceWithTheFirstReading)
{
    const CZipLookup& z = ExtractLookup();
    std::vector<PlaceEntry> towns;
    ASSERT_EQ(z.Children(z.LowestPlaceKey(u"愛知県大府市"), towns), 3);
    // Counts the entries by name, since a second reading kept as a place of its own would show up
    // as another 北崎町.
    int count = 0;
    for (const auto& e : towns) {
        if (e.name == u"北崎町") {
            ++count;
            EXPECT_FALSE(e.reading.empty());
        }
    }
    EXPECT_EQ(count, 1);
}

TEST(ZipDictionaryCleaning, TheFilesOwnRowsAreNoCodes)
{
    // Rows keyed by three digits (and the version row) name no postal code.
    for (std::uint32_t i = 0; i < Extract().CodeCount(); ++i) {
        // A three-digit key is at most 999 as a number, so it cannot reach 10000, which is the
        // code 001-0000.
        EXPECT_GE(Extract().Code(i).code, 10000u);
    }
    EXPECT_FALSE(ExtractLookup().AddressOfCode(u"0000000", true).has_value());
}

// A code is looked for among the codes of its first five digits: every code
// lies among its prefix's slots, which hold that prefix alone, and a code
// finds an address exactly when the dictionary has it.
TEST(ZipDictionaryCodes, EachCodeLiesAmongTheSlotsOfItsPrefix)
{
    const CZipDictionary& d = Extract();
    // Scans every record without using the prefix slots, so it can serve as an independent answer
    // to compare the lookup with.
    auto has = [&](std::uint32_t code) {
        for (std::uint32_t i = 0; i < d.CodeCount(); ++i)
            if (d.Code(i).code == code) return true;
        return false;
    };
    for (std::uint32_t i = 0; i < d.CodeCount(); ++i) {
        const std::uint32_t code = d.Code(i).code;
        // The range is half open: last is one past the final slot. Dividing by 100 drops the last
        // two digits, so 1006001 and 1006090 share the prefix 10060.
        const auto [first, last] = d.CodeSlotsOfPrefix(code);
        ASSERT_TRUE(first <= i && i < last) << code;
        for (std::uint32_t k = first; k < last; ++k) ASSERT_EQ(d.Code(k).code / 100, code / 100) << code;
    }
    // The first and last records stand for the lowest and highest code, which holds while the
    // records ascend by code.
    const std::uint32_t lowest = d.Code(0).code;
    const std::uint32_t highest = d.Code(static_cast<std::uint32_t>(d.CodeCount() - 1)).code;
    // The list mixes codes that exist with gaps, the values just outside both ends and the borders
    // of a prefix: 1006099 is the last number of prefix 10060 and 1006100 the first of 10061.
    for (std::uint32_t code : {0u, 1u, lowest - 1, lowest, lowest + 1, 1000000u, 1006001u, 1006002u, 1006099u,
                               1006100u, 7410000u, 741273u, 741274u, highest, highest + 1, 9999999u}) {
        const std::u16string text = FormatPostalCode(code);
        EXPECT_EQ(ExtractLookup().AddressOfCode(text, true).has_value(), has(code)) << U8(text);
    }
    // A dictionary that was never opened gives an empty range, so a loop over its slots does
    // nothing.
    EXPECT_EQ(CZipDictionary().CodeSlotsOfPrefix(1006001), (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
}

// Missing and damaged files.
TEST(ZipDictionaryOpen, AMissingFileIsMissing)
{
    pctest::TempDir dir;
    CZipDictionary d;
    EXPECT_EQ(d.OpenFile(dir / "zipdic.bin"), OpenStatus::Missing);
    EXPECT_FALSE(d.IsOpen());
}

// One way to spoil the file's bytes in place. The label becomes the test's name, and apply is a
// plain function pointer, so the lambdas in the list below may not capture anything.
struct Damage {
    const char* label;
    void (*apply)(std::string& bytes);
};

// GoogleTest finds this through the argument's namespace and prints the label in failure messages
// in place of the struct's raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.label; }

class ZipDictionaryDamage : public testing::TestWithParam<Damage> {};

TEST_P(ZipDictionaryDamage, IsRefusedAsDamaged)
{
    std::string bytes = ExtractBytes();
    // The damages write at fixed offsets up to 87 and at the middle of the file, so the extract
    // must be large enough for them.
    ASSERT_GT(bytes.size(), 1000u);
    GetParam().apply(bytes);
    pctest::TempDir dir;
    pctest::WriteFileBytes(dir / "zipdic.bin", bytes);
    CZipDictionary d;
    EXPECT_EQ(d.OpenFile(dir / "zipdic.bin"), OpenStatus::Damaged);
    EXPECT_FALSE(d.IsOpen());
    // Lookups on a refused dictionary answer "not found".
    CZipLookup z(d);
    EXPECT_FALSE(z.AddressOfCode(u"1000001", true).has_value());
    EXPECT_EQ(z.LowestPlaceKey(u"東京都"), 0u);
}

// Truncation rounds half the size down to a multiple of four, so 1006 bytes become 500 and not
// 503, and the length stays aligned. SectionOutside sets the top byte of a little-endian offset,
// which moves the section to 0x7F000000 or beyond.
INSTANTIATE_TEST_SUITE_P(Forms, ZipDictionaryDamage,
    testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }},
        Damage{"Truncated", [](std::string& b) { b.resize(b.size() / 2 & ~std::size_t{3}); }},
        Damage{"BadMagic", [](std::string& b) { b[0] = 'X'; }},
        Damage{"OtherVersion", [](std::string& b) { b[4] = 9; }},
        Damage{"FlippedByte", [](std::string& b) { b[b.size() / 2] ^= 0x5A; }},
        Damage{"SectionOutside", [](std::string& b) { b[84 + 3] = 0x7F; }},
        Damage{"TextFile", [](std::string& b) { b = std::string(4096, 'a'); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

TEST(ZipDictionaryOpen, AnIndexOutOfRangeIsRefusedEvenWithoutTheChecksum)
{
    std::string bytes = ExtractBytes();
    // The first place's child count points far past the places.
    const std::size_t placesOffset = static_cast<unsigned char>(bytes[84]) |
                                     static_cast<unsigned char>(bytes[85]) << 8 |
                                     static_cast<unsigned char>(bytes[86]) << 16;
    // Byte 2 of the little-endian count is worth 65536 per step, so 0x70 makes the count at least
    // 7340032. The checksum is off for this open, so the refusal has to come from the check of the
    // index itself.
    bytes[placesOffset + 24 + 2] = 0x70;
    CZipDictionary d;
    EXPECT_EQ(d.OpenBytes(bytes.data(), bytes.size(), false), OpenStatus::Damaged);
}

TEST(ZipDictionaryOpen, AnAddressBesideACodeOutsideTheTextsIsRefused)
{
    // The code records' section (the fourth), its first record's address and
    // the prefecture's length within it.
    const std::string bytes = ExtractBytes();
    // Copies the four bytes out, as the offset need not be aligned for a direct read. The value is
    // taken in the machine's own byte order, which must be little-endian like the file.
    auto u32At = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Entries of the section table take 8 bytes each from offset 84, so the fourth starts at 84 +
    // 24 = 108 and its second word is at 112. That word must not be zero, or there would be no
    // first record to change.
    const std::size_t codes = u32At(84 + 3 * 8);
    ASSERT_GT(u32At(84 + 3 * 8 + 4), 0u);
    struct Change {
        std::size_t at;
        std::string value;
    };
    // The values are given with their length because they contain zero bytes; a plain literal
    // would end at the first one. In order they are the offset 0x7FFFFFF0, the odd offset 1, which
    // falls inside a two-byte character, and a length of 255.
    for (const Change& c : {Change{codes + 12, std::string("\xF0\xFF\xFF\x7F", 4)},  // past the pool
                            Change{codes + 12, std::string("\x01\x00\x00\x00", 4)},  // between two characters
                            Change{codes + 18, std::string("\xFF\x00", 2)}}) {   // longer than the address
        std::string damaged = bytes;
        damaged.replace(c.at, c.value.size(), c.value);
        CZipDictionary d;
        EXPECT_EQ(d.OpenBytes(damaged.data(), damaged.size(), false), OpenStatus::Damaged) << c.at;
    }
    // The unchanged bytes open under the same settings, which proves that the refusals above come
    // from the changes and not from the way of opening.
    CZipDictionary sound;
    EXPECT_EQ(sound.OpenBytes(bytes.data(), bytes.size(), false), OpenStatus::Ok);
}

// The process-wide counted open.
TEST(ZipLibraryCount, OpenTwiceCloseOnceStaysOpen)
{
    CZipLibrary& lib = CZipLibrary::Instance();
    // The instance is shared by all tests in the program, so the counts below mean something only
    // when it starts out closed.
    ASSERT_EQ(lib.OpenCount(), 0);
    ASSERT_EQ(lib.Open(postaltest::ExtractFolder()), 0);
    ASSERT_EQ(lib.Open(postaltest::ExtractFolder()), 0);
    lib.Close();
    EXPECT_EQ(lib.OpenCount(), 1);
    // Has to stop the test on failure, because the next line calls through this pointer.
    ASSERT_NE(lib.Lookup(), nullptr);
    EXPECT_TRUE(lib.Lookup()->AddressOfCode(u"1000001", true).has_value());
    lib.Close();
    EXPECT_EQ(lib.OpenCount(), 0);
    EXPECT_EQ(lib.Lookup(), nullptr);
    lib.Close();  // one close too many changes nothing
    EXPECT_EQ(lib.OpenCount(), 0);
}

TEST(ZipLibraryCount, FailuresGiveTheirCodeAndLeaveItClosed)
{
    CZipLibrary& lib = CZipLibrary::Instance();
    pctest::TempDir empty;
    // An empty folder and a four-byte file give the same message, whereas an empty path gives the
    // silent failure code. None of the three may leave the count above 0.
    EXPECT_EQ(lib.Open(empty.path()), kMessageDictionaryDamaged);
    EXPECT_EQ(lib.OpenCount(), 0);
    pctest::WriteFileBytes(empty / "zipdic.bin", "QNZD");
    EXPECT_EQ(lib.Open(empty.path()), kMessageDictionaryDamaged);
    EXPECT_EQ(lib.Open(std::filesystem::path()), kOpenFailedSilently);
    EXPECT_EQ(lib.OpenCount(), 0);
}

}  // namespace
