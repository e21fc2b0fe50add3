// The list's toolbar: zoom steps and presets with their menu checks, the
// kana index menu by the index's state, the displayed-items menu with the
// registered settings (names with "&" shown as typed) applied to the grid.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddrListPane.h"
#include "address/ListToolBarPanel.h"
#include "address/dialogs/ListColumnsDlg.h"
#include "address/dialogs/ListViewRegistrations.h"
#include "address/dialogs/ListViewSetting.h"
#include "addressbook/Adl.h"
#include "addressbook/win/AdlGrid.h"
#include "addressbook/win/AdlGridControl.h"
#include "app/SettingsTestRoot.h"
#include "services/settings/UserSettings.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwOleControlManager.h"

namespace listtoolbar {

struct MenuEntry {
    UINT id;
    std::wstring text;
    bool checked;
    bool enabled;
    bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> Entries(HMENU menu)
{
    std::vector<MenuEntry> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        entries.push_back({GetMenuItemID(menu, i), text, (state & MF_CHECKED) != 0, (state & MF_GRAYED) == 0});
    }
    DestroyMenu(menu);
    return entries;
}

std::vector<UINT> Checked(HMENU menu)
{
    std::vector<UINT> ids;
    for (const MenuEntry& e : Entries(menu))
        if (e.checked) ids.push_back(e.id);
    return ids;
}

TEST(ListToolBar, ZoomStepsStayWithinTenToFourHundred)
{
    const struct {
        int zoom, in, out;
    } cases[] = {{100, 110, 90}, {15, 25, 10}, {20, 30, 10}, {10, 20, 10}, {395, 400, 385}, {400, 400, 390}};
    for (const auto& c : cases) {
        EXPECT_EQ(CListToolBarPanel::ZoomedIn(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(CListToolBarPanel::ZoomedOut(c.zoom), c.out) << c.zoom;
    }
}

TEST(ListToolBar, TheZoomMenuChecksItsPresetOrAnyZoom)
{
    const struct {
        int zoom;
        std::vector<UINT> checked;
    } cases[] = {{90, {CListToolBarPanel::kAnyZoom}}, {150, {43028}}, {75, {43025}}, {400, {CListToolBarPanel::kAnyZoom}}};
    for (const auto& c : cases) EXPECT_EQ(Checked(CListToolBarPanel::MakeZoomMenu(c.zoom)), c.checked) << c.zoom;
    EXPECT_EQ(Entries(CListToolBarPanel::MakeZoomMenu(100)).size(), 8u);
}

TEST(ListToolBar, TheKanaMenuFollowsTheIndexsState)
{
    using P = CListToolBarPanel;
    const struct {
        const char* what;
        bool shown, tabs;
        std::vector<MenuEntry> entries;
    } cases[] = {
        {"tabs", true, true,
         {{P::kHideIndex, L"非表示にする(&F)", false, true},
          {P::kIndexAsTabs, L"タブ型で表示(&T)", true, true},
          {P::kIndexAsBar, L"バー型で表示(&B)", false, true}}},
        {"bar", true, false,
         {{P::kHideIndex, L"非表示にする(&F)", false, true},
          {P::kIndexAsTabs, L"タブ型で表示(&T)", false, true},
          {P::kIndexAsBar, L"バー型で表示(&B)", true, true}}},
        {"hidden", false, true,
         {{P::kHideIndex, L"非表示にする(&F)", true, false},
          {P::kIndexAsTabs, L"タブ型で表示(&T)", false, true},
          {P::kIndexAsBar, L"バー型で表示(&B)", false, true}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Entries(P::MakeKanaMenu(c.shown, c.tabs)), c.entries) << c.what;
}

TEST(ListToolBar, TheItemsMenuListsTheRegistrationsAsTyped)
{
    EXPECT_EQ(Entries(CListToolBarPanel::MakeItemsMenu({L"髙橋家&友人", L"三重県四日市市の親戚"})),
              (std::vector<MenuEntry>{{CListToolBarPanel::kColumnsDialog, L"一覧表示項目の設定(&I)...", false, true},
                                      {10, L"髙橋家&&友人", false, true},
                                      {11, L"三重県四日市市の親戚", false, true}}));
}

// The address-book mode's menu bar (238) offers every list view command
// under 表示, the dialogs among them.
std::vector<UINT> CommandsUnder(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            const std::vector<UINT> more = CommandsUnder(sub);
            ids.insert(ids.end(), more.begin(), more.end());
        } else {
            ids.push_back(GetMenuItemID(menu, i));
        }
    }
    return ids;
}

TEST(ListViewMenu, TheAddressBookViewMenuOffersTheListViewCommands)
{
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(238));
    ASSERT_NE(bar, nullptr);
    wchar_t title[32] = {};
    GetMenuStringW(bar, 2, title, 32, MF_BYPOSITION);
    ASSERT_STREQ(title, L"表示(&V)");
    const std::vector<UINT> view = CommandsUnder(GetSubMenu(bar, 2));
    DestroyMenu(bar);
    const UINT wanted[] = {32841, 34773, 32830, 32996, 34792, 32827, 32828, 32829, 32878,
                           32997, 32925, 32879, 34849, 32886, 34850, 34777};
    for (UINT id : wanted) EXPECT_NE(std::find(view.begin(), view.end(), id), view.end()) << id;
}

class ToolBarPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings_.Open("PORTACD", "1.0"));
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(3), 3);
        ASSERT_EQ(ADL_SetViewZoom(100), 0);
        FwSetControlContainerSupport(TRUE);
        qn::adl::RegisterAddressListControl();
        ASSERT_TRUE(host_.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 900, 330, nullptr, 0));
        ASSERT_TRUE(pane_.Create(&host_, RECT{0, 0, 900, 300}));
        ListToolBarLinks links;
        links.sendCommand = [this](UINT command) { sent_.push_back(command); };
        links.notify = [this](int hint) { hints_.push_back(hint); };
        links.settings = &settings_;
        ASSERT_TRUE(bar_.Create(&host_, 900, links));
        MoveWindow(bar_.m_hWnd, 0, 300, 900, bar_.Height(), TRUE);
        pctest::PumpPending();
    }
    void TearDown() override
    {
        host_.DestroyWindow();
        FwSetControlContainerSupport(FALSE);
        ADL_AppTerm();
    }
    std::wstring Caption(UINT id) const
    {
        wchar_t text[32] = {};
        GetDlgItemTextW(bar_.m_hWnd, static_cast<int>(id), text, 32);
        return text;
    }
    bool Enabled(UINT id) const { return IsWindowEnabled(GetDlgItem(bar_.m_hWnd, static_cast<int>(id))) != FALSE; }

    SettingsTestRoot root_;
    CUserSettings settings_;
    CFwWnd host_;
    CAddrListPane pane_;
    CListToolBarPanel bar_;
    std::vector<UINT> sent_;
    std::vector<int> hints_;
};

TEST_F(ToolBarPanelTest, ButtonsAndPresetsZoomTheListAndTellThePanes)
{
    EXPECT_EQ(Caption(CListToolBarPanel::kZoomMenu), L"100%");
    SendMessageW(bar_.m_hWnd, WM_COMMAND, MAKEWPARAM(CListToolBarPanel::kZoomIn, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(bar_.m_hWnd, CListToolBarPanel::kZoomIn)));
    EXPECT_EQ(ADL_GetViewZoom(), 110);
    EXPECT_EQ(Caption(CListToolBarPanel::kZoomMenu), L"110%");
    EXPECT_EQ(hints_, std::vector<int>{19});
    bar_.Choose(43043);
    EXPECT_EQ(ADL_GetViewZoom(), 250);
    ASSERT_EQ(ADL_SetViewZoom(15), 0);
    bar_.ShowZoom();
    bar_.Choose(CListToolBarPanel::kZoomOut);
    EXPECT_EQ(ADL_GetViewZoom(), 10);
    EXPECT_FALSE(Enabled(CListToolBarPanel::kZoomOut));
    EXPECT_TRUE(Enabled(CListToolBarPanel::kZoomIn));
    bar_.Choose(CListToolBarPanel::kAnyZoom);
    bar_.Choose(CListToolBarPanel::kIndexAsBar);
    EXPECT_EQ(sent_, (std::vector<UINT>{CListToolBarPanel::kAnyZoom, CListToolBarPanel::kIndexAsBar}));
    bar_.Choose(43028);
    RedrawWindow(host_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(host_.m_hWnd), "list-toolbar");
}

TEST_F(ToolBarPanelTest, ARegistrationFromTheItemsMenuSetsTheColumns)
{
    // Only the name shown, registered second.
    const std::vector<ListColumn> book = *ReadListColumns();
    std::vector<ListColumn> nameOnly;
    for (ListColumn c : book) {
        c.state = c.id == 14 ? 1 : (c.state == 1 ? 0 : c.state);
        nameOnly.push_back(c);
    }
    CListViewRegistrations registrations(settings_);
    ASSERT_TRUE(registrations.Store(L"住所だけ", *PackListViewSetting(CListColumnLayout(book, 0))));
    ASSERT_TRUE(registrations.Store(L"氏名&のみ", *PackListViewSetting(CListColumnLayout(nameOnly, 0))));
    const std::vector<std::wstring> names = registrations.Names();
    const auto at = std::find(names.begin(), names.end(), L"氏名&のみ") - names.begin();
    bar_.Choose(CListToolBarPanel::kFirstRegistration + static_cast<UINT>(at));
    std::vector<int> shown;
    for (const qn::adl::GridColumn& c : qn::adl::AttachedGrid()->Layout().columns()) shown.push_back(c.item);
    EXPECT_EQ(shown, std::vector<int>{14});
    bar_.Choose(CListToolBarPanel::kFirstRegistration + 5);  // no such registration: nothing changes
    shown.clear();
    for (const qn::adl::GridColumn& c : qn::adl::AttachedGrid()->Layout().columns()) shown.push_back(c.item);
    EXPECT_EQ(shown, std::vector<int>{14});
}

}  // namespace listtoolbar
