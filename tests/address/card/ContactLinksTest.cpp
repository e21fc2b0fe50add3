// The contact list's stored settings and what a record's mail or web
// address may open, on the real engine.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "address/card/core/ContactListOrder.h"
#include "address/card/core/ItemLinkRules.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/SampleBook.h"

namespace {

struct LinkCase {
    const char* name;
    const char16_t* text;
    std::optional<std::u16string> opened;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class WebLinks : public testing::TestWithParam<LinkCase> {};
TEST_P(WebLinks, OpenOnlyWebAddresses) { EXPECT_EQ(WebLinkTarget(GetParam().text), GetParam().opened); }
INSTANTIATE_TEST_SUITE_P(
    Card, WebLinks,
    testing::Values(LinkCase{"https_kept", u"https://www.example.jp/ガイド", u"https://www.example.jp/ガイド"},
                    LinkCase{"http_kept", u"HTTP://example.jp/", u"HTTP://example.jp/"},
                    // Not "http://https://…".
                    LinkCase{"bare_host", u"www.mie-kanko.jp/", u"http://www.mie-kanko.jp/"},
                    LinkCase{"host_and_port", u"example.jp:8080/top", u"http://example.jp:8080/top"},
                    LinkCase{"file_url", u"file:///C:/Windows/system32/calc.exe", std::nullopt},
                    LinkCase{"drive_path", u"C:/Windows/notepad.exe", std::nullopt},
                    LinkCase{"unc_path", u"\\\\server\\share\\a.exe", std::nullopt},
                    LinkCase{"script", u"javascript:alert(1)", std::nullopt},
                    LinkCase{"extra_argument", u"https://example.jp/ --new-window", std::nullopt},
                    LinkCase{"full_width_blank", u"https://example.jp/\u3000x", std::nullopt},
                    LinkCase{"quote", u"https://example.jp/\"x", std::nullopt},
                    LinkCase{"scheme_only", u"https://", std::nullopt}, LinkCase{"empty", u"", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class MailLinks : public testing::TestWithParam<LinkCase> {};
TEST_P(MailLinks, OpenOnlyOneAddress) { EXPECT_EQ(MailLinkTarget(GetParam().text), GetParam().opened); }
INSTANTIATE_TEST_SUITE_P(
    Card, MailLinks,
    testing::Values(LinkCase{"address", u"hanako.takahashi@example.jp", u"mailto:hanako.takahashi@example.jp"},
                    LinkCase{"with_scheme", u"mailto:ichiro@example.jp", u"mailto:ichiro@example.jp"},
                    // A header would attach a file or add a body.
                    LinkCase{"attachment", u"a@example.jp?attach=C:\\secret.txt", std::nullopt},
                    LinkCase{"second_address", u"a@example.jp,b@example.jp", std::nullopt},
                    LinkCase{"line_break", u"a@example.jp\r\nBcc: b@example.jp", std::nullopt},
                    LinkCase{"no_at", u"example.jp", std::nullopt}, LinkCase{"two_at", u"a@b@example.jp", std::nullopt},
                    LinkCase{"empty_local", u"@example.jp", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct MapCase {
    const char* name;
    const char16_t* address;
    const char16_t* query;  // what follows "search?query=", null for none
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

// Whatever the address holds, the link is the search page with the address
// in its query: no character of it can end the query or change the page.
class MapLinks : public testing::TestWithParam<MapCase> {};
TEST_P(MapLinks, CarryTheAddressOnlyInTheQuery)
{
    const std::u16string site = u"https://www.openstreetmap.org/";
    const MapCase& c = GetParam();
    EXPECT_EQ(MapSearchLink(c.address), c.query ? site + u"search?query=" + c.query : site);
}
INSTANTIATE_TEST_SUITE_P(
    Card, MapLinks,
    testing::Values(
        MapCase{"empty", u"", nullptr},
        MapCase{"tsu", u"三重県津市広明町13番地",
                u"%E4%B8%89%E9%87%8D%E7%9C%8C%E6%B4%A5%E5%B8%82%E5%BA%83%E6%98%8E%E7%94%BA13%E7%95%AA%E5%9C%B0"},
        MapCase{"blank_and_hyphen", u"丸の内1-9-1 A棟", u"%E4%B8%B8%E3%81%AE%E5%86%851-9-1+A%E6%A3%9F"},
        MapCase{"full_width_blank", u"津市　栄町", u"%E6%B4%A5%E5%B8%82%E3%80%80%E6%A0%84%E7%94%BA"},
        MapCase{"surrogate_pair", u"𠮷野町", u"%F0%A0%AE%B7%E9%87%8E%E7%94%BA"},
        MapCase{"query_characters", u"a&p=b#c?d", u"a%26p%3Db%23c%3Fd"},
        MapCase{"another_site", u"https://example.com/x", u"https%3A%2F%2Fexample.com%2Fx"},
        MapCase{"quote_and_percent", u"\"%20'()*._", u"%22%2520'()*._"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactListSettings, TextsParseAndFormat)
{
    EXPECT_EQ(ParseItemIdList("37,38,42,"), (std::vector<int>{37, 38, 42}));
    EXPECT_EQ(ParseItemIdList("37,38"), (std::vector<int>{37, 38}));
    EXPECT_EQ(ParseItemIdList(""), std::vector<int>{});
    EXPECT_EQ(ParseItemIdList("37,x,"), std::nullopt);
    EXPECT_EQ(ParseItemIdList("37,,38,"), std::nullopt);
    EXPECT_EQ(FormatItemIdList({37, 38, 42}), "37,38,42,");
    EXPECT_EQ(FormatItemIdList({}), "");
}

TEST(ContactListSettings, RowsFollowTheTabsTheBookHas)
{
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(adltest::FillSampleBook(2), 2);
    const std::vector<int> available = AvailableContactItems();
    // Home and work: eight each, in tab order.
    ASSERT_EQ(available.size(), 16u);
    EXPECT_EQ(available.front(), 37);
    EXPECT_EQ(available[8], 53);
    EXPECT_EQ(available.back(), 60);

    // 126 is of a tab the book does not have; 38 comes twice.
    const std::vector<int> shown{42, 126, 38, 38, 53};
    EXPECT_EQ(ContactListItems(shown, available), (std::vector<int>{42, 38, 53}));
    const std::vector<ContactListRow> rows = ContactSettingsRows({42, 126, 37}, {42}, available);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0].item, 42);
    EXPECT_TRUE(rows[0].shown);
    EXPECT_EQ(rows[1].item, 37);
    EXPECT_FALSE(rows[1].shown);
    // The others follow unchecked in tab order.
    EXPECT_EQ(rows[2].item, 38);
    EXPECT_EQ(rows.back().item, 60);
    EXPECT_FALSE(rows.back().shown);
    // An empty order shows every item unchecked.
    const std::vector<ContactListRow> fresh = ContactSettingsRows({}, {}, available);
    ASSERT_EQ(fresh.size(), 16u);
    EXPECT_EQ(fresh[0].item, 37);
    EXPECT_FALSE(fresh[0].shown);
    ADL_AppTerm();
}

}  // namespace
