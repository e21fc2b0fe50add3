// The background screen's samples tab over the backgrounds the build ships,
// found through the content locator's settings: the first opening at the
// first gradations, a pattern chosen and the tab opened again at it, which
// samples cover the card as one picture, and a library that cannot be read,
// which leaves the tab empty until a click finds it again.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SampleLibraryKit.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "card/message/background/BackgroundSampleTreePanel.h"
#include "card/message/background/BackgroundTabsPanel.h"
#include "controls/list/ListControls.h"
#include "controls/list/QNImageList.h"
#include "filer/FilerNotify.h"
#include "filer/FilerSplitter.h"
#include "services/content/PartsLibraryManager.h"
#include "uilib/controls/QxControlClass.h"

namespace fs = std::filesystem;
using pctest::U;

namespace {

class BackgroundSamples : public ::testing::Test {
protected:
    void SetUp() override {
        InstallListControls();
        ASSERT_TRUE(RegisterLibraryClassByName(L"QNImageList10", ::GetModuleHandleW(nullptr)));
        shipped = fs::path(pctest::WindowsPath(pctest::PathFromEnvironment("PC_SAMPLE_LIBRARIES"))) / "Back";
        parent = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"backgrounds", WS_POPUP | WS_VISIBLE, 0, 0, 420, 360,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        Close();
        locator.reset();
        manager.reset();
        ::DestroyWindow(parent);
    }
    void Register(const char* set, const fs::path& folder) {
        samplekit::RegisterLibrary(root.Store(), "Back", set, folder, "", "BACK.DIC");
    }
    CBackgroundSampleTreePanel* Open() {
        Close();
        manager = std::make_unique<CPartsLibraryManager>();
        locator = std::make_unique<CContentLocator>(manager.get());
        manager->SetLocator(locator.get());
        page = std::make_unique<CBackgroundSampleTreePanel>(host, manager.get());
        if (!page->Create(CBackgroundSampleTreePanel::kTemplateId, CFwWnd::FromHandle(parent)) || !page->m_hWnd)
            return nullptr;
        ::MoveWindow(page->m_hWnd, 0, 0, 400, 340, TRUE);
        ::ShowWindow(page->m_hWnd, SW_SHOW);
        pctest::PumpPending();
        return page.get();
    }
    void Close() {
        if (page && page->m_hWnd)
            page->DestroyWindow();
        page.reset();
    }
    HWND Item(int id) const { return ::GetDlgItem(page->m_hWnd, id); }
    HWND Tree() const { return Item(CBackgroundSampleTreePanel::kTree); }
    std::wstring TextOf(HTREEITEM item) const {
        wchar_t text[128] = {};
        TVITEMW data{};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 128;
        ::SendMessageW(Tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        return text;
    }
    std::wstring Selected() const { return TextOf(TreeView_GetSelection(Tree())); }
    // The category of that name under the folder of that name, opened.
    HTREEITEM Category(const wchar_t* folder, const wchar_t* name) const {
        for (HTREEITEM top = TreeView_GetRoot(Tree()); top; top = TreeView_GetNextSibling(Tree(), top)) {
            if (TextOf(top) != folder)
                continue;
            TreeView_Expand(Tree(), top, TVE_EXPAND);
            for (HTREEITEM child = TreeView_GetChild(Tree(), top); child; child = TreeView_GetNextSibling(Tree(), child))
                if (TextOf(child) == name)
                    return child;
        }
        return nullptr;
    }
    CQNImageList* Grid() const { return CQNImageList::FromDialogItem(page->m_hWnd, CBackgroundSampleTreePanel::kGrid); }
    std::vector<std::wstring> Thumbnails() const { return samplekit::ThumbnailFiles(Grid()); }
    RECT PlaceOf(int id) const {
        RECT rect{};
        ::GetWindowRect(Item(id), &rect);
        ::MapWindowPoints(nullptr, page->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The bar dragged so that its left edge comes to left (page coordinates).
    void DragBarTo(int left) {
        const RECT bar = page->SplitterRect();
        RECT moved{left, bar.top, left + (bar.right - bar.left), bar.bottom};
        ::MapWindowPoints(page->m_hWnd, nullptr, reinterpret_cast<POINT*>(&moved), 2);
        filer::FilerNotify notice{};
        notice.hdr.hwndFrom = Item(CBackgroundSampleTreePanel::kSplitter);
        notice.hdr.idFrom = CBackgroundSampleTreePanel::kSplitter;
        notice.hdr.code = static_cast<UINT>(filer::CFilerSplitter::kMoved);
        notice.v1 = reinterpret_cast<LONG_PTR>(&moved);
        ::SendMessageW(page->m_hWnd, WM_NOTIFY, CBackgroundSampleTreePanel::kSplitter, reinterpret_cast<LPARAM>(&notice));
    }
    bool Enter() {
        MSG enter{Item(CBackgroundSampleTreePanel::kGrid), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        return page->PreTranslateMessage(&enter) != FALSE;
    }

    SettingsTestRoot root;
    pctest::TempDir dir;
    fs::path shipped;
    HWND parent = nullptr;
    CBackgroundTabsPanel host;
    std::unique_ptr<CPartsLibraryManager> manager;
    std::unique_ptr<CContentLocator> locator;
    std::unique_ptr<CBackgroundSampleTreePanel> page;
};

// The first opening since the program started is the first in this run:
// this case comes first.
TEST_F(BackgroundSamples, TheFirstOpeningShowsTheGradationsAndALaterOneTheSampleChosenLast) {
    Register("ポルタカード背景", shipped);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(page->IsLibraryOpen());
    EXPECT_EQ(Selected(), L"グラデーション") << "down the first folder to its category";
    const std::vector<std::wstring> gradations = Thumbnails();
    ASSERT_EQ(gradations.size(), 30u) << "ten colours in three shapes";
    EXPECT_EQ(gradations.front(), L"grad-001-s.bmp");
    EXPECT_EQ(Grid()->AccessCurSel(), 1);
    EXPECT_EQ(page->SizeIndex(), 2);
    EXPECT_EQ(fs::path(page->CurrentSampleFile()).filename(), fs::path(L"grad-001.png"));
    EXPECT_TRUE(fs::exists(page->CurrentSampleFile()));
    EXPECT_TRUE(page->IsPlainBackgroundSample()) << "a gradation covers the card";
    EXPECT_TRUE(::IsWindowEnabled(Item(CBackgroundSampleTreePanel::kReview)));
    pctest::SaveScreenshot(pctest::CaptureClient(parent), "background-samples-page");

    // The third tile, chosen with Enter, is a pattern laid across the card.
    HTREEITEM tiles = Category(L"模様", L"タイル");
    ASSERT_NE(tiles, nullptr);
    TreeView_SelectItem(Tree(), tiles);
    ASSERT_EQ(Thumbnails().size(), 14u);
    Grid()->AccessSetCurSel(3);
    EXPECT_TRUE(Enter());
    EXPECT_EQ(fs::path(page->CurrentSampleFile()).filename(), fs::path(L"tile-003.png"));
    EXPECT_FALSE(page->IsPlainBackgroundSample()) << "tiles repeat";
    HTREEITEM patterns = Category(L"模様", L"模様");
    ASSERT_NE(patterns, nullptr);
    TreeView_SelectItem(Tree(), patterns);
    EXPECT_FALSE(page->IsPlainBackgroundSample()) << "patterns repeat";
    // Only the choice is kept: back to the tiles, the third one chosen.
    TreeView_SelectItem(Tree(), tiles);
    Grid()->AccessSetCurSel(3);
    EXPECT_TRUE(Enter());
    ::SendMessageW(Item(CBackgroundSampleTreePanel::kLarger), BM_CLICK, 0, 0);
    const int size = page->SizeIndex();

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Selected(), L"タイル") << "the stored category";
    EXPECT_EQ(Grid()->AccessCurSel(), 3) << "the stored sample";
    EXPECT_EQ(page->SizeIndex(), size);
    EXPECT_EQ(fs::path(page->CurrentSampleFile()).filename(), fs::path(L"tile-003.png"));
}

// The bar between tree and grid: dragged, the tree reaches to it and the
// grid starts after it; it stops where the tree or the grid would get
// narrower than they may; where it was left comes back with the tab.
TEST_F(BackgroundSamples, TheBarBetweenTreeAndGridMovesWithinTheirWidthsAndIsKept) {
    Register("ポルタカード背景", shipped);
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Item(CBackgroundSampleTreePanel::kSplitter), nullptr);
    const RECT bar = page->SplitterRect();
    const RECT tree = PlaceOf(CBackgroundSampleTreePanel::kTree), grid = PlaceOf(CBackgroundSampleTreePanel::kGrid);
    EXPECT_EQ(bar.left, tree.right + 1) << "between the two";
    const int width = bar.right - bar.left;
    const int least = tree.left + CBackgroundSampleTreePanel::kMinTreeWidth;
    const int most = grid.right - CBackgroundSampleTreePanel::kMinGridWidth - width - 1;
    ASSERT_LT(least, most);
    const int asked[] = {bar.left + 30, bar.left - 10, 0, 5000, (least + most) / 2};
    for (const int left : asked) {
        DragBarTo(left);
        const int kept = std::clamp(left, least, most);
        EXPECT_EQ(page->SplitterRect().left, kept) << "asked " << left;
        EXPECT_EQ(PlaceOf(CBackgroundSampleTreePanel::kTree).right, kept - 1) << "asked " << left;
        EXPECT_EQ(PlaceOf(CBackgroundSampleTreePanel::kGrid).left - kept, grid.left - bar.left) << "asked " << left;
        EXPECT_EQ(PlaceOf(CBackgroundSampleTreePanel::kGrid).right, grid.right) << "asked " << left;
    }
    const int last = page->SplitterRect().left;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(page->SplitterRect().left, last);
    EXPECT_EQ(PlaceOf(CBackgroundSampleTreePanel::kTree).right, last - 1);
}

// The auto review puts one gradation after another on the card (here: makes
// it the chosen one) at each tick of its timer, whatever frame is selected.
// Started anywhere but on the last it stops after the last; started on the
// last it goes round to the first and on to the end. The first second after
// the tab is made the button does nothing.
TEST_F(BackgroundSamples, TheAutoReviewStepsThroughTheSamplesAndStopsAfterTheLast) {
    Register("ポルタカード背景", shipped);
    ASSERT_NE(Open(), nullptr);
    const int count = static_cast<int>(Thumbnails().size());
    ASSERT_GT(count, 3);
    const auto chosen = [&] { return fs::path(page->CurrentSampleFile()).filename().wstring(); };
    const auto press = [&] { ::SendMessageW(Item(CBackgroundSampleTreePanel::kReview), BM_CLICK, 0, 0); };
    const auto tick = [&] { ::SendMessageW(page->m_hWnd, WM_TIMER, CBackgroundSampleTreePanel::kReviewTimer, 0); };
    press();
    EXPECT_FALSE(page->IsReviewRunning()) << "the startup second";
    tick();  // the startup second is over

    const struct {
        int start;
        int steps;  // ticks that show a sample before the review stops
    } cases[] = {{count - 2, 2}, {1, count - 1}, {count, count}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Grid()->AccessSetCurSel(c.start);
        press();
        ASSERT_TRUE(page->IsReviewRunning());
        EXPECT_EQ(Grid()->AccessCurSel(), c.start);
        int shown = 0;
        for (int i = 0; i < 2 * count && page->IsReviewRunning(); ++i) {
            const int before = Grid()->AccessCurSel();
            tick();
            if (!page->IsReviewRunning())
                break;
            ++shown;
            EXPECT_EQ(Grid()->AccessCurSel(), before == count ? 1 : before + 1);
            EXPECT_EQ(chosen(), Thumbnails()[static_cast<std::size_t>(Grid()->AccessCurSel() - 1)].substr(0, 8) + L".png");
        }
        EXPECT_EQ(shown, c.steps);
        EXPECT_FALSE(page->IsReviewRunning());
    }
    // The button stops a review that runs.
    Grid()->AccessSetCurSel(1);
    press();
    ASSERT_TRUE(page->IsReviewRunning());
    press();
    EXPECT_FALSE(page->IsReviewRunning());
    wchar_t caption[32] = {};
    ::GetWindowTextW(Item(CBackgroundSampleTreePanel::kReview), caption, 32);
    EXPECT_EQ(std::wstring(caption), L"自動確認");
}

// A library spoiled in one way: the tab's tree and grid stay empty and its
// buttons off; put right, a click in the empty grid reads it again.
TEST_F(BackgroundSamples, ALibraryThatCannotBeReadIsTriedAgainOnAClick) {
    struct Case {
        const char* what;
        const char* file;     // in the copy
        const char* spoiled;  // its new content; null: the file is taken away
    };
    const Case cases[] = {
        {"a broken index", "BACK.DIC", "#PORTACD-PARTS 1\nC\tグラデーション\n\t\tI\tdeep\n"},
        {"not an index", "BACK.DIC", "\x89PNG\r\n"},
        {"the first thumbnail gone", "grad-001-s.bmp", nullptr},
        {"the index gone", "BACK.DIC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = dir.path() / U("背景の写し");
        fs::remove_all(copy);
        fs::copy(shipped, copy);
        Register("背景の写し", copy);
        const fs::path file = copy / c.file;
        const fs::path kept = dir.path() / "kept";
        fs::remove(kept);
        fs::copy_file(file, kept);
        if (c.spoiled)
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.spoiled;
        else
            fs::remove(file);
        ASSERT_NE(Open(), nullptr);
        EXPECT_FALSE(page->IsLibraryOpen());
        EXPECT_TRUE(Thumbnails().empty());
        EXPECT_EQ(TreeView_GetCount(Tree()), 0u);
        EXPECT_FALSE(::IsWindowEnabled(Item(CBackgroundSampleTreePanel::kReview)));
        EXPECT_TRUE(page->CurrentSampleFile().empty());
        // Enter in the empty grid looks for the library again: still spoiled.
        EXPECT_TRUE(Enter());
        EXPECT_FALSE(page->IsLibraryOpen());
        EXPECT_TRUE(Thumbnails().empty());

        fs::remove(file);
        fs::copy_file(kept, file);
        MSG press{Item(CBackgroundSampleTreePanel::kGrid), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10), 0, {}};
        EXPECT_TRUE(page->PreTranslateMessage(&press));
        EXPECT_TRUE(page->IsLibraryOpen());
        EXPECT_EQ(Selected(), L"グラデーション");
        EXPECT_EQ(Thumbnails().size(), 30u);
        Close();
    }
}

}  // namespace
