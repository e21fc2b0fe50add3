// The card's page lists, page-set menu, person items and small rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/card/core/CardPageList.h"
#include "address/card/core/CardRules.h"
#include "services/pictures/PictureFit.h"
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

TEST(PageLists, TheGreetingPanelsDisplayTypeChoosesItsCard)
{
    struct Case {
        int type;
        bool reference;
        int layout;
    };
    // The list below: the page alone; the card in the list's place: the
    // 送受記録 button or the earlier year under the addressee's names; a
    // type the panel does not know shows the page alone.
    static const Case kCases[] = {{1, false, 12}, {1, true, 12}, {3, false, 11}, {3, true, 13},
                                  {2, false, 10}, {0, true, 10}, {7, false, 10}};
    for (const Case& c : kCases)
        EXPECT_EQ(GreetingPanelLayout(c.type, c.reference), c.layout) << c.type << " " << c.reference;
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

TEST(CardRulesTest, TheTextSizeMenuStaysBetweenNineAndFifteen)
{
    struct Case {
        unsigned command;
        int current;
        int after;  // 0: nothing changes
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {kCmdTextSizeStandard, 12, 9, true, false},  {kCmdTextSizeStandard, 9, 9, true, true},
        {kCmdTextSizeLarge, 9, 11, true, false},     {kCmdTextSizeLarge, 11, 11, true, true},
        {kCmdTextSizeLargest, 9, 12, true, false},   {kCmdTextSizeLargest, 12, 12, true, true},
        {kCmdTextSizeUp, 9, 10, true, false},        {kCmdTextSizeUp, 14, 15, true, false},
        {kCmdTextSizeUp, 15, 0, false, false},       {kCmdTextSizeDown, 10, 9, true, false},
        {kCmdTextSizeDown, 9, 0, false, false},      {kCmdTextSizeDown, 15, 14, true, false},
        {43017, 11, 0, true, false},                 {0, 9, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " at " << c.current);
        EXPECT_EQ(CardFontSizeAfter(c.command, c.current), c.after);
        EXPECT_EQ(IsCardFontSizeEnabled(c.command, c.current), c.enabled);
        EXPECT_EQ(IsCardFontSizeChecked(c.command, c.current), c.checked);
    }
}

TEST(CardRulesTest, TheCardsPaneShowsTheBarsItNeeds)
{
    // A 300 x 400 pane, bars 17 thick.
    struct Case {
        const char* name;
        int width, height;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {"fits", 300, 400, false, false},
        {"taller", 280, 900, true, false},
        {"wider", 600, 300, false, true},
        {"taller, and as wide as the pane: the bar makes it too wide", 290, 900, true, true},
        {"both", 600, 900, true, true},
        // Only the other bar's thickness makes each needed: both come.
        {"taller, then too wide for the bar", 290, 401, true, true},
        {"wider, then too tall for the bar", 301, 390, true, true},
        {"fits beside a bar it does not need", 283, 390, false, false},
        {"exactly the pane", 300, 400, false, false},
    };
    for (const Case& c : cases) {
        const CardScrollBars bars = CardScrollBarsFor(300, 400, c.width, c.height, 17, 17);
        EXPECT_EQ(bars.vertical, c.vertical) << c.name;
        EXPECT_EQ(bars.horizontal, c.horizontal) << c.name;
    }
}

TEST(CardRulesTest, ScrollingStaysInsideTheCard)
{
    // A card 1000 high in a pane 300 high: the offset runs 0 .. 700.
    struct Case {
        int request, thumb, offset, expected;
    };
    const Case cases[] = {
        {1, 0, 0, 10},    {0, 0, 10, 0},    {0, 0, 5, 0},      {3, 0, 0, 300},  {3, 0, 600, 700},
        {2, 0, 200, 0},   {5, 420, 0, 420}, {5, 900, 0, 700},  {4, 420, 100, 100},
        {8, 0, 250, 250}, {6, 0, 250, 250},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardScrollOffset(c.request, c.thumb, c.offset, 1000, 300), c.expected)
            << c.request << " from " << c.offset;
    // A card that fits never moves.
    EXPECT_EQ(CardScrollOffset(3, 0, 0, 200, 300), 0);
    EXPECT_EQ(CardScrollOffset(1, 0, 0, 50, 300), 0);
}

TEST(CardRulesTest, AFloatingCardTallerThanTheScreenIsCutAndScrolls)
{
    struct Case {
        const char* name;
        int outerHeight, available;
        FloatingCardSize expected;
    };
    // A card 340 wide; the scroll bar is 17 wide.
    const Case cases[] = {
        {"fits", 600, 700, {340, 600, false}},
        {"exactly the height left", 700, 700, {340, 700, false}},
        {"one pixel too tall", 701, 700, {357, 700, true}},
        {"twice the screen", 1500, 700, {357, 700, true}},
        // A list below the screen's bottom leaves no room: the card keeps its
        // size rather than becoming a window without height.
        {"no room below the list", 600, 0, {340, 600, false}},
        {"the list lies off the screen", 600, -40, {340, 600, false}},
    };
    for (const Case& c : cases) {
        const FloatingCardSize size = FloatingCardSizeFor(340, c.outerHeight, c.available, 17);
        EXPECT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_EQ(size.height, c.expected.height) << c.name;
        EXPECT_EQ(size.scrolls, c.expected.scrolls) << c.name;
    }
}

TEST(CardRulesTest, APanelStandsCentredOnItsControl)
{
    struct Case {
        int anchorTop, anchorHeight, expected;
    };
    const Case cases[] = {
        {100, 27, 94},  // as high as the panel: its rim above the control
        {100, 39, 100}, {100, 40, 100}, {100, 41, 101},
        {100, 20, 91},  // shorter than the panel: (20 - 27) / 2 is -3
        {3, 27, 0},     // never above its parent's top
        {0, 0, 0},      {6, 27, 0},     {7, 27, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignedPanelTop(c.anchorTop, c.anchorHeight), c.expected) << c.anchorTop << "," << c.anchorHeight;
}

TEST(CardRulesTest, ARecordsPictureIsScaledDownIntoItsBoxKeepingItsShape)
{
    struct Case {
        const char* name;
        int boxWidth, boxHeight, width, height;
        PictureSize expected;
    };
    const Case cases[] = {
        {"wide photo", 100, 100, 400, 200, {100, 50}},
        {"tall photo", 100, 100, 200, 400, {50, 100}},
        {"fits: its own size", 100, 100, 80, 60, {80, 60}},
        {"exactly the box", 100, 100, 100, 100, {100, 100}},
        {"only too tall", 120, 80, 100, 160, {50, 80}},
        {"a camera's photo", 160, 120, 4000, 3000, {160, 120}},
        {"a 12000 x 9000 scan does not overflow", 150, 100, 12000, 9000, {133, 100}},
        {"no picture", 100, 100, 0, 0, {0, 0}},
        {"no box", 0, 0, 400, 200, {0, 0}},
    };
    for (const Case& c : cases) {
        const PictureSize size = FitPictureInBox(c.boxWidth, c.boxHeight, c.width, c.height);
        EXPECT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_EQ(size.height, c.expected.height) << c.name;
    }
}

TEST(CardRulesTest, AStoredTextSizeOutsideTheMenuIsNotUsed)
{
    const std::pair<int, int> cases[] = {{9, 9}, {11, 11}, {15, 15}, {8, 0}, {16, 0}, {kNoStoredFontSize, 0}, {-1, 0}, {0, 0}};
    for (const auto& [stored, usable] : cases) EXPECT_EQ(UsableStoredFontSize(stored), usable) << stored;
}

// The keyboard's keys per item: the postal code and the contacts on the
// digits and letters with their symbols, the address lines on the kana with
// the address symbols (an empty line on the kana panel itself, a filled one
// on the keyboard's own), dates on the digits, everything else on the kana.
TEST(CardRulesTest, TheKeyboardOffersTheKeysOfTheItem)
{
    constexpr int kText = 1, kChoice = 2, kDate = 4;
    const struct {
        const char* what;
        int role, kind;
        bool empty;
        int panel, keyFlags;
    } cases[] = {
        {"postal code", 105, kText, true, 2, 32},
        {"empty address line 1", 106, kText, true, 1, 32},
        {"filled address line 2", 107, kText, false, 0, 32},
        {"phone", 109, kText, false, 2, 16},
        {"last phone role", 113, kText, true, 2, 16},
        {"mail", 114, kText, true, 2, 18},
        {"web", 116, kText, true, 2, 18},
        {"birthday", 0, kDate, true, 2, 0},
        {"name", 1, kText, true, 1, 0},
        {"company", 101, kChoice, false, 1, 0},
        {"relation", 0, kChoice, true, 1, 0},
    };
    for (const auto& c : cases) {
        const CardKeyboardKeys keys = CardKeyboardKeysFor(c.role, c.kind, c.empty);
        EXPECT_EQ(keys.panel, c.panel) << c.what;
        EXPECT_EQ(keys.keyFlags, c.keyFlags) << c.what;
    }
}

}  // namespace
