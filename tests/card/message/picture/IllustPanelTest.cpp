// The picture panel made alone (no main window, no samples in the parts
// list): its tabs and the kinds the help asks for, the buttons it hides,
// the replace method shown, and which pictures the recent list takes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestKit.h"
#include "card/message/picture/IllustPanel.h"
#include "card/message/picture/MaterialListPanel.h"
#include "controls/list/ListControls.h"
#include "controls/list/QNImageList.h"
#include "uilib/controls/QxCustomControl.h"
#include "framework/FwWnd.h"
#include "uilib/controls/QxControlClass.h"

namespace {

class IllustPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);
        // The favourites page's thumbnail grid, as the program registers it.
        InstallListControls();
        ASSERT_TRUE(RegisterLibraryClassByName(L"QNImageList10", ::GetModuleHandleW(nullptr)));
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 700, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(host_, nullptr);
        panel_ = std::make_unique<CIllustPanel>();
        ASSERT_TRUE(panel_->Create(CIllustPanel::kTemplateId, CFwWnd::FromHandle(host_)));
        // Shown as its screen shows it, so that what it hides is hidden by it.
        ::ShowWindow(panel_->m_hWnd, SW_SHOWNA);
    }
    void TearDown() override {
        if (panel_ && panel_->m_hWnd)
            panel_->DestroyWindow();
        panel_.reset();
        ::DestroyWindow(host_);
    }
    HWND Item(int id) const { return ::GetDlgItem(panel_->m_hWnd, id); }

    HWND host_ = nullptr;
    std::unique_ptr<CIllustPanel> panel_;
};

TEST_F(IllustPanelTest, WithoutSamplesThreeTabsAnswerTheHelpWithTheirKinds) {
    HWND tabs = Item(CIllustPanel::kTabs);
    ASSERT_EQ(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(panel_->TabOf(CIllustPanel::kSamples), -1);
    const struct {
        int tab;
        int kind;
        const wchar_t* title;
    } cases[] = {{0, 2, L"フォリアントの画像"}, {1, 3, L"フォルダから選択"}, {2, 4, L"お気に入り"}};
    for (const auto& c : cases) {
        TabCtrl_SetCurSel(tabs, c.tab);
        EXPECT_EQ(panel_->CurrentTabKind(), c.kind) << c.tab;
        EXPECT_TRUE(panel_->ShowPage(c.tab)) << c.tab;
        wchar_t title[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        ::SendMessageW(tabs, TCM_GETITEMW, c.tab, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(title), c.title);
    }
    EXPECT_FALSE(panel_->ShowPage(4));
}

// What the main window's photo registration asks first: from any tab, the
// photo boxes' tab comes forward with its viewer shown and the page it
// replaces hidden.
TEST_F(IllustPanelTest, TheOrganiserPageIsSelectedFromAnyTabWithItsViewerShown) {
    HWND tabs = Item(CIllustPanel::kTabs);
    for (int from : {2, 1, 0}) {
        TabCtrl_SetCurSel(tabs, from);
        ASSERT_TRUE(panel_->ShowPage(from)) << from;
        HWND viewer = panel_->SelectOrganiserPage();
        ASSERT_NE(viewer, nullptr) << from;
        EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0) << from;
        EXPECT_EQ(panel_->CurrentTabKind(), 2) << from;
        EXPECT_TRUE(::IsWindowVisible(viewer)) << from;
        // One page shows: the one holding the viewer.
        std::vector<HWND> pages;
        for (HWND child = ::GetWindow(panel_->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = {};
            ::GetClassNameW(child, name, 16);
            if (std::wstring(name) == L"#32770" && ::IsWindowVisible(child))
                pages.push_back(child);
        }
        ASSERT_EQ(pages.size(), 1u) << from;
        EXPECT_TRUE(::IsChild(pages[0], viewer)) << from;
    }
}

TEST_F(IllustPanelTest, TheFaceSearchTakesThePhotoSearchsPlaceAndTheHiddenButtonsStayHidden) {
    for (int id : {CIllustPanel::kPhotoSearch, CIllustPanel::kFolderButton, CIllustPanel::kArrange3D,
                   CIllustPanel::kAdjust, CIllustPanel::kChange}) {
        EXPECT_FALSE(::IsWindowVisible(Item(id))) << id;
        EXPECT_FALSE(::IsWindowEnabled(Item(id))) << id;
    }
    RECT face{}, search{};
    ::GetWindowRect(Item(CIllustPanel::kFaceSearch), &face);
    ::GetWindowRect(Item(CIllustPanel::kPhotoSearch), &search);
    EXPECT_EQ(face.left, search.left);
    EXPECT_EQ(face.top, search.top);
    EXPECT_TRUE(::IsWindowVisible(Item(CIllustPanel::kAdd)));
    wchar_t text[64] = {};
    ::GetWindowTextW(Item(CIllustPanel::kMethodText), text, 64);
    EXPECT_EQ(std::wstring(text), L"自動トリミング") << "the card option's default";
}

TEST_F(IllustPanelTest, APictureFromAPageIsRememberedOnlyWithShiftAndOnlyWhenItCanBeStored) {
    const struct {
        const wchar_t* path;
        bool shift;
        bool kept;
    } cases[] = {
        {L"C:\\写真\\初日の出.jpg", false, false},
        {L"C:\\写真\\初日の出.jpg", true, true},
        // The settings keep their texts in the system's Japanese code page.
        {L"C:\\写真\\𠮷田家.jpg", true, false},
        {L"C:\\写真\\門松.png", true, true},
    };
    // What an earlier run left in the stored list does not count.
    while (panel_->Recent().Count() > 0)
        panel_->Recent().RemoveAt(0);
    for (const auto& c : cases) {
        const int before = panel_->Recent().Count();
        pctest::SetKeyHeld(VK_SHIFT, c.shift);
        panel_->NoteRecentPicture(3, c.path);
        pctest::SetKeyHeld(VK_SHIFT, false);
        EXPECT_EQ(panel_->Recent().Find(c.path) == 0 && panel_->Recent().Count() >= before, c.kept)
            << static_cast<int>(std::wstring(c.path).size());
    }
    EXPECT_EQ(panel_->Recent().Count(), 2);
}

// The favourites page lists the picture files of the user's favourites
// folder, whatever the case of their extensions, and nothing else.
TEST_F(IllustPanelTest, TheFavouritesPageListsOnlyThePictureFilesOfTheFavouritesFolder) {
    namespace fs = std::filesystem;
    std::wstring folder;
    ASSERT_TRUE(CMaterialListPanel::GetFavoritesFolder(folder));
    ASSERT_TRUE(fs::is_directory(folder));
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        fs::remove_all(entry.path(), error);
    const struct {
        const wchar_t* name;
        bool listed;
    } cases[] = {
        {L"門松.PNG", true},         {L"初日の出.jpg", true}, {L"鏡餅.Bmp", true},     {L"年賀状の文面.txt", false},
        {L"宛名.csv", false},        {L"干支.jpeg", true},    {L"のし.gif.bak", false}, {L"だるま", false},
    };
    for (const auto& c : cases)
        std::ofstream(fs::path(folder) / c.name, std::ios::binary) << "x";
    fs::create_directories(fs::path(folder) / L"写真.png", error);  // a folder, even with a picture's name

    HWND tabs = Item(CIllustPanel::kTabs);
    const int tab = panel_->TabOf(CIllustPanel::kFavourites);
    TabCtrl_SetCurSel(tabs, tab);
    ASSERT_TRUE(panel_->ShowPage(tab));
    HWND page = nullptr;
    for (HWND child = ::GetWindow(panel_->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgItem(child, CMaterialListPanel::kGrid))
            page = child;
    ASSERT_NE(page, nullptr);
    auto* grid = dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(::GetDlgItem(page, CMaterialListPanel::kGrid)));
    ASSERT_NE(grid, nullptr);
    std::vector<std::wstring> listed;
    for (int i = 1; i <= grid->GetCount(); ++i)
        listed.push_back(fs::path(grid->GetPath(i)).filename().wstring());
    for (const auto& c : cases)
        EXPECT_EQ(std::find(listed.begin(), listed.end(), c.name) != listed.end(), c.listed)
            << fs::path(c.name).extension().string();
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_EQ(grid->AccessCurSel(), 1);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, CMaterialListPanel::kDelete)));

    for (const auto& c : cases)
        fs::remove(fs::path(folder) / c.name, error);
    fs::remove_all(fs::path(folder) / L"写真.png", error);
    EXPECT_EQ(fs::is_empty(folder, error), true);
}

}  // namespace
