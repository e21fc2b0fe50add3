#include <gtest/gtest.h>

#include "TestSupport.h"
#include "address/assist/core/AreaCodeDictionary.h"
#include "address/assist/core/AreaCodeRows.h"
#include "misc/core/Cp932.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

// The area codes built from libphonenumber's Japanese data, and the list rows
// the area-code search shows over the postal dictionary.

namespace {

using namespace qn::assist;
std::string AreaU8(std::u16string_view text) { return qn::misc::Utf16ToUtf8(text); }

const CAreaCodeDictionary& AreaCodes() {
    static CAreaCodeDictionary codes;
    if (!codes.IsOpen()) {
        EXPECT_EQ(codes.Open(pctest::PathFromEnvironment("PC_AREA_CODE_DICTIONARY")), CAreaCodeDictionary::OpenStatus::Ok);
    }
    return codes;
}

const qn::postal::CZipLookup& AreaPostalLookup() {
    static qn::postal::CZipDictionary dictionary;
    static qn::postal::CZipLookup lookup(dictionary);
    if (!dictionary.IsOpen()) {
        EXPECT_EQ(dictionary.OpenFile(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")),
                  qn::postal::OpenStatus::Ok);
    }
    return lookup;
}

std::string AreasOf(const AreaCodeSearchResult& result) {
    std::string out;
    for (const AreaCodeArea* area : result.areas)
        out += AreaU8(area->prefecture) + AreaU8(area->place) + "|";
    return out;
}

constexpr char kSmallAreaCodes[] =
    "# PORTACD area codes\n"
    "# source=test\n"
    "A\t03\t2\t東京都\t東京\n"
    "A\t0593\t3\t三重県\t四日市\n"
    "A\t05952\t4\t三重県\t上野\n"
    "A\t05953\t4\t三重県\t上野\n"
    "A\t05994\t4\t三重県\t阿児\n"
    "F\t090\t3,4,4\n";

}  // namespace

TEST(AreaCodeDictionaryTest, NumbersAreSplitAsJapanWritesThem) {
    struct Case {
        const char* digits;
        const char* written;
    } cases[] = {
        {"0312345678", "03-1234-5678"},   // Tokyo
        {"0661234567", "06-6123-4567"},   // Osaka
        {"0112345678", "011-234-5678"},   // Sapporo
        {"0276123456", "0276-12-3456"},   // Ota
        {"0593451234", "059-345-1234"},   // Yokkaichi
        {"0598211234", "0598-21-1234"},   // Matsusaka
        {"09012345678", "090-1234-5678"},  // mobile
        {"0120123456", "0120-123-456"},   // free dial
        {"059345123", "059345123"},       // one digit short: left as typed
        {"12345", "12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaCodes().FormatNumber(c.digits), c.written) << c.digits;
}

TEST(AreaCodeDictionaryTest, AnAreaCodeAndExchangeNameTheirPlaces) {
    struct Case {
        const char* key;
        AreaCodeSearchStatus status;
        const char* found;
        const char* areas;
    } cases[] = {
        {"059345", AreaCodeSearchStatus::Found, "059-345", "三重県四日市|"},
        {"059-345", AreaCodeSearchStatus::Found, "059-345", "三重県四日市|"},
        {"031234", AreaCodeSearchStatus::Found, "03-1234", "東京都東京|"},
        {"066123", AreaCodeSearchStatus::Found, "06-6123", "大阪府大阪|"},
        {"011234", AreaCodeSearchStatus::Found, "011-234", "北海道札幌|"},
        {"027612", AreaCodeSearchStatus::Found, "0276-12", "群馬県太田|"},
        {"0120123456", AreaCodeSearchStatus::NothingFound, "0120123456", ""},
        {"090123", AreaCodeSearchStatus::NothingFound, "090123", ""},
        {"59345", AreaCodeSearchStatus::NothingFound, "59345", ""},  // no leading 0
        {"", AreaCodeSearchStatus::NothingFound, "", ""},
    };
    for (const Case& c : cases) {
        const AreaCodeSearchResult result = AreaCodes().Search(c.key);
        EXPECT_EQ(result.status, c.status) << c.key;
        EXPECT_EQ(result.foundNumber, c.found) << c.key;
        EXPECT_EQ(AreasOf(result), c.areas) << c.key;
    }
}

TEST(AreaCodeDictionaryTest, AShortKeyListsEveryAreaItBegins) {
    // 059 alone: every area of Mie's 059x prefixes, each place once.
    const AreaCodeSearchResult result = AreaCodes().Search("059");
    ASSERT_EQ(result.status, AreaCodeSearchStatus::Found);
    const std::string areas = AreasOf(result);
    for (const char* place : {"三重県津|", "三重県四日市|", "三重県桑名|", "三重県伊勢|", "三重県松阪|", "三重県鳥羽|"})
        EXPECT_NE(areas.find(place), std::string::npos) << place;
    EXPECT_EQ(areas.find("三重県上野|"), areas.rfind("三重県上野|"));  // six prefixes, one row
    EXPECT_EQ(result.foundNumber, "059");  // the areas split 059x differently
}

TEST(AreaCodeDictionaryTest, TheBuiltFileSaysWhereItCameFrom) {
    EXPECT_NE(AreaCodes().Source().find("python3-phonenumbers"), std::string::npos);
    EXPECT_GT(AreaCodes().Size(), 1000u);
}

TEST(AreaCodeDictionaryTest, ADamagedFileIsRefused) {
    struct Case {
        const char* why;
        std::string text;
        CAreaCodeDictionary::OpenStatus status;
    } cases[] = {
        {"whole", kSmallAreaCodes, CAreaCodeDictionary::OpenStatus::Ok},
        {"no header", std::string(kSmallAreaCodes).substr(21), CAreaCodeDictionary::OpenStatus::Damaged},
        {"cut in a line", std::string(kSmallAreaCodes).substr(0, sizeof kSmallAreaCodes - 5),
         CAreaCodeDictionary::OpenStatus::Damaged},
        {"area length", "# PORTACD area codes\nA\t0593\tx\t三重県\t四日市\n", CAreaCodeDictionary::OpenStatus::Damaged},
        {"prefix", "# PORTACD area codes\nA\t593\t3\t三重県\t四日市\n", CAreaCodeDictionary::OpenStatus::Damaged},
        {"empty place", "# PORTACD area codes\nA\t0593\t3\t三重県\t\n", CAreaCodeDictionary::OpenStatus::Damaged},
        {"not UTF-8", "# PORTACD area codes\nA\t0593\t3\t\x8E\x4F\x8F\x64\x8C\xA7\t\x8E\x6C\n",
         CAreaCodeDictionary::OpenStatus::Damaged},
        {"two groups", "# PORTACD area codes\nA\t03\t2\t東京都\t東京\nF\t090\t3,8\n",
         CAreaCodeDictionary::OpenStatus::Damaged},
        {"no areas", "# PORTACD area codes\nF\t090\t3,4,4\n", CAreaCodeDictionary::OpenStatus::Damaged},
    };
    for (const Case& c : cases) {
        CAreaCodeDictionary codes;
        EXPECT_EQ(codes.OpenText(c.text), c.status) << c.why;
        EXPECT_EQ(codes.IsOpen(), c.status == CAreaCodeDictionary::OpenStatus::Ok) << c.why;
    }
    CAreaCodeDictionary closed;
    EXPECT_EQ(closed.Open("no-such-folder/areacode.dic"), CAreaCodeDictionary::OpenStatus::Missing);
    EXPECT_EQ(closed.Search("059345").status, AreaCodeSearchStatus::NotOpen);
}

TEST(AreaCodeDictionaryTest, TheRowsNameMunicipalitiesAndTheirTowns) {
    CAreaCodeDictionary codes;
    ASSERT_EQ(codes.OpenText(kSmallAreaCodes), CAreaCodeDictionary::OpenStatus::Ok);
    const std::vector<std::u16string> rows = AreaCodeRows(&AreaPostalLookup(), codes.Search("059345").areas, true);
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(AreaU8(rows[0]), "三重県　四日市市");
    const auto has = [&](std::u16string_view row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has(u"三重県　四日市市　芝田"));
    EXPECT_EQ(AreaU8(AreaRowPlace(u"三重県　四日市市　芝田")), "三重県四日市市芝田");

    const std::vector<std::u16string> bare = AreaCodeRows(&AreaPostalLookup(), codes.Search("059345").areas, false);
    ASSERT_EQ(bare.size(), rows.size());
    EXPECT_EQ(AreaU8(bare[0]), "四日市市");

    // Tokyo's 03: the wards of 東京都.
    const std::vector<std::u16string> tokyo = AreaCodeRows(&AreaPostalLookup(), codes.Search("031234").areas, true);
    EXPECT_NE(std::find(tokyo.begin(), tokyo.end(), u"東京都　千代田区"), tokyo.end());
    EXPECT_EQ(std::find(tokyo.begin(), tokyo.end(), u"東京都　八王子市"), tokyo.end());

    // An exchange area that is no municipality keeps its own name.
    const std::vector<std::u16string> ago = AreaCodeRows(&AreaPostalLookup(), codes.Search("059945").areas, true);
    ASSERT_EQ(ago.size(), 1u);
    EXPECT_EQ(AreaU8(ago[0]), "三重県　阿児");

    // Without the postal dictionary, one row per area.
    const std::vector<std::u16string> alone = AreaCodeRows(nullptr, codes.Search("0595").areas, true);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(AreaU8(alone[0]), "三重県　上野");
}
