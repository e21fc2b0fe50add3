/*
 * Checks SearchPostal against the lookup that ExtractLookup supplies, from codes to addresses,
 * addresses to codes, and codes to companies and back. Each test fills a SearchRequest, runs it
 * and inspects the rows returned. Codes in rows are plain numbers, so 060-0042 appears as 600042.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PostalTestSupport.h"
#include "postal/core/PostalSearch.h"

using namespace qn::postal;
using postaltest::ExtractLookup;
using postaltest::U8;

namespace {

// Finds the code at any position, so the tests using it depend neither on row order nor on further
// matches.
bool HasCode(const std::vector<SearchRow>& rows, std::uint32_t code)
{
    return std::any_of(rows.begin(), rows.end(), [code](const SearchRow& r) { return r.code == code; });
}

TEST(PostalSearch, CodeToAddressPutsBuildingAndRemarkInAddress2)
{
    SearchRequest r;
    r.kind = SearchKind::CodeToAddress;
    r.code = u"100-6001";
    const auto rows = SearchPostal(ExtractLookup(), r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(U8(rows[0].address1), "東京都千代田区霞が関");
    EXPECT_EQ(U8(rows[0].address2), "霞が関ビル（１階）");
    EXPECT_TRUE(rows[0].company.empty());
}

TEST(PostalSearch, AddressListsTheCodesOfThePlaceAndBelow)
{
    SearchRequest r;
    r.kind = SearchKind::AddressToCode;
    r.address = u"東京都千代田区霞が関";
    const auto rows = SearchPostal(ExtractLookup(), r);
    EXPECT_TRUE(HasCode(rows, 1000013));
    EXPECT_TRUE(HasCode(rows, 1006001));
    EXPECT_TRUE(HasCode(rows, 1006090));
    // 1000001 is 千代田 in the same ward; finding it here would mean that the town had been ignored.
    EXPECT_FALSE(HasCode(rows, 1000001));
    // The third argument caps the rows. The three codes found above prove that the uncapped search
    // has at least that many.
    EXPECT_LE(SearchPostal(ExtractLookup(), r, 3).size(), 3u);
}

TEST(PostalSearch, SeveralPlacesListEveryMatch)
{
    SearchRequest r;
    r.kind = SearchKind::AddressToCode;
    r.address = u"府中市";  // a municipality of two prefectures
    auto rows = SearchPostal(ExtractLookup(), r);
    EXPECT_TRUE(HasCode(rows, 1830001));  // 東京都府中市浅間町
    EXPECT_TRUE(HasCode(rows, 7220431));  // 広島県府中市諸毛町

    // The code written in front does not narrow the search: 640820 is expected although the text
    // names 060-0042.
    r.address = u"〒060-0042 北海道札幌市中央区大通西";  // one town, two codes
    rows = SearchPostal(ExtractLookup(), r);
    EXPECT_TRUE(HasCode(rows, 600042));
    EXPECT_TRUE(HasCode(rows, 640820));
}

TEST(PostalSearch, CodeToCompanyListsEveryCompanyOfTheCode)
{
    SearchRequest r;
    r.kind = SearchKind::CodeToCompany;
    r.code = u"1008241";
    const auto rows = SearchPostal(ExtractLookup(), r);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.code, 1008241u);
        EXPECT_FALSE(row.company.empty());
    }
}

TEST(PostalSearch, CompanyNamesByTheirBeginning)
{
    SearchRequest r;
    r.kind = SearchKind::CompanyToCode;
    r.company = u"株式会社 みずほ";
    r.abbreviate = true;
    const auto rows = SearchPostal(ExtractLookup(), r);
    ASSERT_GE(rows.size(), 2u);
    bool abbreviated = false;
    for (const auto& row : rows) {
        // rfind from position 0 tests only the beginning. The key is compared because the row's
        // own name may start with its legal form, as (株) does below.
        EXPECT_EQ(CompanyKey(row.company).rfind(u"みずほ", 0), 0u) << U8(row.company);
        abbreviated = abbreviated || row.company.rfind(u"(株)", 0) == 0;
    }
    EXPECT_TRUE(abbreviated);
}

TEST(PostalSearch, FreeSearchFollowsWhatTheRequestHolds)
{
    // `kind` is left at its default here. With both fields filled the code decides, and the
    // address, which names no place, is ignored.
    SearchRequest byCode;
    byCode.code = u"1000001";
    byCode.address = u"どこでも";
    const auto a = SearchPostal(ExtractLookup(), byCode);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(U8(a[0].address1), "東京都千代田区千代田");

    SearchRequest byAddress;
    byAddress.address = u"千代田区丸の内";
    // Without the prefecture address1 starts at the ward, so 東京都 is missing from the expected
    // text.
    byAddress.withPref = false;
    const auto b = SearchPostal(ExtractLookup(), byAddress);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(U8(b[0].address1), "千代田区丸の内");

    SearchRequest nothing;
    EXPECT_TRUE(SearchPostal(ExtractLookup(), nothing).empty());
}

}  // namespace
