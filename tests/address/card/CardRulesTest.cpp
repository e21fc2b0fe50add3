// The card's page lists, page-set menu, person items and small rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/card/core/CardPageList.h"
#include "address/card/core/CardRules.h"
#include "address/card/core/PersonItems.h"

namespace {

std::vector<int> Ids(const std::vector<CardPageEntry>& pages)
{
    std::vector<int> ids;
    for (const auto& p : pages) ids.push_back(p.templateId);
    return ids;
}

struct PageListCase {
    const char* name;
    int layout;
    CardPageContext context;
    std::vector<int> pages;
};

void PrintTo(const PageListCase& c, std::ostream* os) { *os << c.name; }

CardPageContext With(bool floating, bool company, bool joint, unsigned sets, bool destinationCompany = false)
{
    CardPageContext c;
    c.floating = floating;
    c.tabHasCompany = company;
    c.jointNamesShown = joint;
    c.pageSets = sets;
    c.destinationHasCompany = destinationCompany;
    return c;
}

class PageLists : public testing::TestWithParam<PageListCase> {};

TEST_P(PageLists, StackThePagesOfTheLayout)
{
    EXPECT_EQ(Ids(BuildPageList(GetParam().layout, GetParam().context)), GetParam().pages);
}

constexpr unsigned kChosen = kPageSetChosen;

INSTANTIATE_TEST_SUITE_P(
    Card, PageLists,
    testing::Values(
        PageListCase{"docked_home", 1, With(false, false, false, 0), {1140, 1018, 1021, 1029, 1054}},
        PageListCase{"floating_home", 1, With(true, false, false, 0), {1018, 1021, 1029, 1054, 7009}},
        PageListCase{"joint_names", 1, With(false, false, true, 0), {1140, 1018, 1021, 1029, 1019}},
        PageListCase{"company_drops_joint", 1, With(false, true, true, 0), {1140, 1018, 1021, 1024, 1054}},
        PageListCase{"contact_set", 1, With(false, false, false, kChosen | kPageSetContact),
                     {1140, 1018, 1021, 1029, 1032}},
        PageListCase{"all_sets", 1,
                     With(false, false, false, kChosen | kPageSetMultiple | 0x1F),
                     {1140, 1018, 1021, 1029, 1032, 1129, 1122, 1124, 1121}},
        PageListCase{"joint_and_personal", 1, With(false, false, true, kChosen | kPageSetPersonal),
                     {1140, 1018, 1021, 1029, 1019, 1129}},
        PageListCase{"sets_without_joint", 1, With(false, false, false, kChosen | kPageSetMimai),
                     {1140, 1018, 1021, 1029, 1054, 1124}},
        PageListCase{"select_document", 5, With(false, false, false, 0), {7000}},
        PageListCase{"greeting", 12, With(false, false, false, 0), {1049}},
        PageListCase{"greeting_company", 11, With(false, false, false, 0, true), {1049, 1061, 7008}},
        PageListCase{"greeting_refer", 13, With(false, false, false, 0), {1049, 1058, 1139}},
        PageListCase{"tabbed_docked", 2, With(false, false, false, 0), {1140, 1018, 1025}},
        PageListCase{"tabbed_floating", 2, With(true, false, false, 0), {1018, 1025, 7009}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageLists, TheTabbedPageIsTheOnlyTabbedKind)
{
    for (const auto& page : BuildPageList(2, CardPageContext{}))
        EXPECT_EQ(page.kind, page.templateId == 1025 ? kPageTabbed : kPageSingle);
}

TEST(PageSetMenu, ChoosesReplacesAddsAndKeepsOne)
{
    struct Case {
        unsigned flags;
        unsigned command;
        unsigned after;
    } cases[] = {
        // Without multiple display a chosen set replaces the shown one.
        {kChosen | kPageSetContact, kCmdPageSetPersonal, kChosen | kPageSetPersonal},
        // With it the set is added.
        {kChosen | kPageSetMultiple | kPageSetContact, kCmdPageSetMimai,
         kChosen | kPageSetMultiple | kPageSetContact | kPageSetMimai},
        // The only set shown stays.
        {kChosen | kPageSetGroup, kCmdPageSetGroup, kChosen | kPageSetGroup},
        // One of several is taken away.
        {kChosen | kPageSetMultiple | kPageSetGroup | kPageSetFree, kCmdPageSetFree,
         kChosen | kPageSetMultiple | kPageSetGroup},
        // Multiple display off keeps the first set in the menu's order.
        {kChosen | kPageSetMultiple | kPageSetFree | kPageSetPersonal | kPageSetGroup, kCmdPageSetMultiple,
         kChosen | kPageSetPersonal},
        {kChosen | kPageSetFree, kCmdPageSetMultiple, kChosen | kPageSetFree | kPageSetMultiple},
        {0, kCmdPageSetContact, kChosen | kPageSetContact},
        {kChosen | kPageSetFree, 40000, kChosen | kPageSetFree},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyPageSetCommand(c.flags, c.command), c.after) << std::hex << c.flags << " " << std::dec
                                                                     << c.command;
    }
    EXPECT_TRUE(IsPageSetChecked(kPageSetGroup | kChosen, kCmdPageSetGroup));
    EXPECT_FALSE(IsPageSetChecked(kPageSetGroup | kChosen, kCmdPageSetFree));
}

TEST(PersonItemsTest, EachPersonHasItsOwnItems)
{
    EXPECT_EQ(PersonalItem(0, kPersonSex), 62);
    EXPECT_EQ(PersonalItem(0, kPersonMemo), 68);
    EXPECT_EQ(PersonalItem(2, kPersonFormerSurname), 79);
    EXPECT_EQ(PersonalItem(4, kPersonMemo), 96);
    EXPECT_EQ(PersonalItem(5, kPersonSex), 0);
    EXPECT_EQ(PersonalItem(1, 7), 0);
    EXPECT_EQ(PersonNameItem(3), 24);
    EXPECT_EQ(PersonHonorificItem(4), 28);
    EXPECT_EQ(PersonPrintToggle(0), 97);
    EXPECT_EQ(PersonPrintToggle(2), 23);
    EXPECT_EQ(PersonNameItem(-1), 0);
}

TEST(CardRulesTest, FontSizeFollowsTheScreen)
{
    const std::pair<int, int> cases[] = {{72, 9}, {96, 9}, {119, 9}, {120, 11}, {143, 11}, {144, 12}, {192, 12}};
    for (const auto& [dpi, size] : cases) EXPECT_EQ(CardFontSizeForDpi(dpi), size) << dpi;
}

}  // namespace
