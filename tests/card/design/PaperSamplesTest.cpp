// The paper screen's samples over the libraries the build ships, found
// through the content locator's settings: the thumbnail grid's arithmetic,
// the kinds and thumbnails of each paper family, a click that selects and
// one that loads, a library whose files went missing and comes back, and
// the paper tabs swapping a page for the samples and back.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SampleLibraryKit.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "services/content/PartsLibraryManager.h"
#include "card/design/PaperTabHost.h"
#include "card/design/ReplyCardSamplePanel.h"
#include "card/design/ThumbnailGrid.h"
#include "controls/list/ListControls.h"
#include "controls/list/QNImageList.h"
#include "layout/Pcx.h"
#include "layout/core/Engine.h"
#include "misc/core/Cp932.h"
#include "uilib/controls/QxControlClass.h"

namespace fs = std::filesystem;
using pctest::U;

namespace {

TEST(ThumbnailGrid, ColumnsAndRowsFollowTheSize) {
    struct Case {
        int width, height, index;
        int columns, rows;
    };
    const Case cases[] = {
        {344, 256, 2, 3, 2},   // 96 px: cells 110 x 126
        {344, 256, 0, 4, 2},   // 64 px: cells 78 x 94
        {344, 256, 7, 1, 1},   // 224 px does not fit: one cell
        {40, 30, 3, 1, 1},     // never fewer than one
        {1000, 900, 5, 5, 4},  // 160 px: cells 174 x 190
    };
    for (const Case& c : cases) {
        const ThumbnailGridShape shape = ThumbnailGridFor(c.width, c.height, c.index);
        EXPECT_EQ(shape.columns, c.columns) << c.width << "x" << c.height << " size " << c.index;
        EXPECT_EQ(shape.rows, c.rows) << c.width << "x" << c.height << " size " << c.index;
    }
}

TEST(ThumbnailGrid, ASizeCountsOnlyWhenPictureAndCellsAllChange) {
    // 3 x 2 cells of 344 x 256: pictures of min(114 - 14, 128 - 30) = 98.
    const ThumbnailGridShape current{3, 2};
    EXPECT_EQ(ThumbnailShownSize(344, 256, current), 98);
    EXPECT_FALSE(ThumbnailGridWouldChange(344, 256, current, 0));  // 4 x 2: the cell height stays
    EXPECT_FALSE(ThumbnailGridWouldChange(344, 256, current, 2));  // the same grid
    EXPECT_FALSE(ThumbnailGridWouldChange(344, 256, current, 1));  // 80 px: 3 x 2 again
    // One cell would be all: the longer side gets two.
    EXPECT_TRUE(ThumbnailGridWouldChange(344, 256, current, 7));
    EXPECT_FALSE(ThumbnailGridWouldChange(344, 256, {2, 1}, 7));
    // 5 x 4 cells of 160 px to 96 px: 9 x 7, every measure changes.
    EXPECT_TRUE(ThumbnailGridWouldChange(1000, 900, {5, 4}, 2));
}

// The message side's picture pages count their cells without a caption
// (14 pixels both ways); the sample trees weigh a size at two by two cells
// at least, and the background samples also lay their grid out so.
TEST(ThumbnailGrid, EachPanelCountsItsCellsByItsOwnRule) {
    struct Shape {
        const char* rule;
        const ThumbnailGridRule& grid;
        int width, height, index;
        int columns, rows;
    };
    const Shape shapes[] = {
        {"card samples", kCardSampleGridRule, 344, 340, 2, 3, 2},   // cells 110 x 126
        {"favourites", kFavouritesGridRule, 344, 340, 2, 3, 3},     // cells 110 x 110
        {"sample tree", kSampleTreeGridRule, 344, 340, 2, 3, 3},
        {"favourites", kFavouritesGridRule, 150, 200, 7, 1, 1},     // 224 px does not fit
        {"sample tree", kSampleTreeGridRule, 150, 200, 7, 1, 1},
        {"background samples", kBackgroundSampleGridRule, 150, 200, 7, 2, 2},
        {"background samples", kBackgroundSampleGridRule, 600, 400, 0, 7, 5},  // cells 78 x 78
    };
    for (const Shape& c : shapes) {
        const ThumbnailGridShape shape = ThumbnailGridFor(c.width, c.height, c.index, c.grid);
        EXPECT_EQ(shape.columns, c.columns) << c.rule << " " << c.width << "x" << c.height << " size " << c.index;
        EXPECT_EQ(shape.rows, c.rows) << c.rule << " " << c.width << "x" << c.height << " size " << c.index;
    }
    struct Change {
        const char* rule;
        const ThumbnailGridRule& grid;
        ThumbnailGridShape current;
        int index;
        bool changes;
    };
    // 344 x 256 pixels shown as 3 x 2: the largest size is one cell for the
    // favourites (every measure changes), two by two for the sample trees
    // (the cell height stays), two by one for the card samples.
    const Change changes[] = {
        {"favourites", kFavouritesGridRule, {3, 2}, 7, true},
        {"sample tree", kSampleTreeGridRule, {3, 2}, 7, false},
        {"background samples", kBackgroundSampleGridRule, {3, 2}, 7, false},
        {"card samples", kCardSampleGridRule, {3, 2}, 7, true},
        {"favourites", kFavouritesGridRule, {3, 2}, 0, true},  // 64 px: 4 x 3
        {"sample tree", kSampleTreeGridRule, {3, 2}, 0, true},
        {"card samples", kCardSampleGridRule, {3, 2}, 0, false},  // 4 x 2: the row height stays
    };
    for (const Change& c : changes)
        EXPECT_EQ(ThumbnailGridWouldChange(344, 256, c.current, c.index, c.grid), c.changes) << c.rule << " size " << c.index;
}

// "+" is offered when the largest size would change the grid: the card
// samples also want more than one row and column, the picture pages only
// more than one cell.
TEST(ThumbnailGrid, PlusIsOfferedByEachPanelsRule) {
    struct Case {
        const char* rule;
        const ThumbnailGridRule& grid;
        ThumbnailGridShape current;
        int width, height, sizeIndex;
        bool offered;
    };
    const Case cases[] = {
        {"card samples", kCardSampleGridRule, {2, 2}, 344, 256, 2, false},  // the cell width would stay
        {"favourites", kFavouritesGridRule, {2, 2}, 344, 256, 2, true},
        {"favourites", kFavouritesGridRule, {2, 1}, 344, 256, 2, false},     // the row height would stay
        {"card samples", kCardSampleGridRule, {3, 1}, 600, 256, 2, false},   // one row
        {"sample tree", kSampleTreeGridRule, {3, 1}, 600, 256, 2, true},     // weighed at 2 x 2
        {"favourites", kFavouritesGridRule, {1, 1}, 150, 150, 0, false},     // one cell
        {"sample tree", kSampleTreeGridRule, {2, 2}, 344, 256, 7, false},    // the largest already
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailGridCanGrow(c.width, c.height, c.current, c.sizeIndex, c.grid), c.offered)
            << c.rule << " " << c.current.columns << "x" << c.current.rows << " in " << c.width << "x" << c.height;
}

// + and - take the nearest size in their direction that changes the grid
// (344 x 256 pixels: 80 and 96 px give 3 x 2, 112 px and up 2 x 1).
TEST(ThumbnailGrid, PlusAndMinusTakeTheNearestSizeThatChangesTheGrid) {
    struct Case {
        ThumbnailGridShape current;
        int sizeIndex, step, expected;
    };
    const Case cases[] = {
        {{3, 2}, 2, +1, 3},   // 112 px: 2 x 1
        {{3, 2}, 2, -1, -1},  // 80 px is the same grid, 64 px keeps the row height
        {{2, 1}, 3, -1, 2},
        {{2, 1}, 3, +1, -1},  // every larger size is 2 x 1 too
        {{2, 1}, 7, +1, -1},  // none larger
        {{3, 2}, 2, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextThumbnailSize(344, 256, c.current, c.sizeIndex, c.step), c.expected)
            << c.sizeIndex << " step " << c.step;
}

struct Loaded {
    std::vector<std::wstring> files;
};

class PaperSamples : public ::testing::Test {
protected:
    void SetUp() override {
        InstallListControls();
        ASSERT_TRUE(RegisterLibraryClassByName(L"QNImageList10", ::GetModuleHandleW(nullptr)));
        shipped = fs::path(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PAPER_SAMPLES")));
        parent = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"paper samples", WS_POPUP | WS_VISIBLE, 0, 0, 380,
                                   520, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        panel.reset();
        locator.reset();
        manager.reset();
        ::DestroyWindow(parent);
    }
    void Register(const char* key, const char* set, const fs::path& folder) {
        samplekit::RegisterLibrary(root.Store(), key, set, folder, "QN PostCardOmote,1,0");
    }
    void RegisterShipped() {
        for (const char* key : {"Vozodo", "Ohuku", "Futo"})
            Register(key, "ポルタカード", shipped / key);
    }
    void MakeLibraries() {
        locator.reset();
        manager = std::make_unique<CPartsLibraryManager>();
        locator = std::make_unique<CContentLocator>(manager.get());
        manager->SetLocator(locator.get());
    }
    CReplyCardSamplePanel* Open() {
        CReplyCardSamplePanel::Host host;
        host.paperKind = [this] { return paperKind; };
        host.load = [this](const std::wstring& file) {
            loaded.files.push_back(file);
            return true;
        };
        host.back = [this] { ++backs; };
        panel = std::make_unique<CReplyCardSamplePanel>(manager.get(), std::move(host));
        if (!panel->CreatePanel(CFwWnd::FromHandle(parent)))
            return nullptr;
        ::MoveWindow(panel->m_hWnd, 0, 0, 360, 500, TRUE);
        ::ShowWindow(panel->m_hWnd, SW_SHOW);
        pctest::PumpPending();
        return panel.get();
    }
    HWND Item(int id) const { return ::GetDlgItem(panel->m_hWnd, id); }
    std::vector<std::wstring> Kinds() const {
        std::vector<std::wstring> kinds;
        HWND list = Item(CReplyCardSamplePanel::kKinds);
        for (int i = 0; i < ::SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[128] = {};
            ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            kinds.push_back(text);
        }
        return kinds;
    }
    std::vector<std::wstring> Thumbnails() const { return samplekit::ThumbnailFiles(panel->Grid()); }
    void ChooseKind(int index) {
        ::SendMessageW(Item(CReplyCardSamplePanel::kKinds), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(CReplyCardSamplePanel::kKinds, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(CReplyCardSamplePanel::kKinds)));
    }

    SettingsTestRoot root;
    pctest::TempDir dir;
    fs::path shipped;
    HWND parent = nullptr;
    std::unique_ptr<CPartsLibraryManager> manager;
    std::unique_ptr<CContentLocator> locator;
    std::unique_ptr<CReplyCardSamplePanel> panel;
    int paperKind = 0;
    int backs = 0;
    Loaded loaded;
};

TEST_F(PaperSamples, EachFamilyListsItsKindsAndThumbnails) {
    RegisterShipped();
    MakeLibraries();
    struct Case {
        int paperKind, partsKind;
        std::vector<std::wstring> kinds;
        std::vector<std::wstring> thumbnails;  // of the first kind
    };
    const std::vector<Case> cases = {
        {0, 6, {L"年賀状", L"季節のたより"}, {L"nenga-kinga.bmp", L"nenga-mark.bmp", L"nenga-ume.bmp"}},
        {1, 5, {L"往信", L"返信"}, {L"oshin-annai.bmp", L"oshin-kurasukai.bmp"}},
        {2, 7, {L"事務用", L"ご招待"}, {L"seikyu.bmp", L"shinten.bmp", L"rirekisho.bmp"}},
    };
    for (const Case& c : cases) {
        paperKind = c.paperKind;
        ASSERT_NE(Open(), nullptr) << c.paperKind;
        EXPECT_EQ(panel->PartsKind(), c.partsKind);
        EXPECT_TRUE(panel->IsLibraryOpen());
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(Thumbnails(), c.thumbnails);
        EXPECT_EQ(panel->Grid()->AccessCurSel(), 1);
        wchar_t name[64] = {};
        ::GetDlgItemTextW(panel->m_hWnd, CReplyCardSamplePanel::kLibraryName, name, 64);
        EXPECT_STREQ(name, L"ポルタカード");
        // One library of the kind: nothing to switch to.
        EXPECT_FALSE(::IsWindowEnabled(Item(CReplyCardSamplePanel::kSwitch)));
        for (int i = 1; i <= panel->Grid()->GetCount(); ++i)
            EXPECT_TRUE(fs::exists(panel->Grid()->GetPath(i))) << i;
    }
    // Label sheets have no samples: no panel.
    paperKind = 3;
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(PaperSamples, AClickSelectsAThumbnailAndASecondClickLoadsIt) {
    RegisterShipped();
    MakeLibraries();
    ASSERT_NE(Open(), nullptr);
    ChooseKind(1);
    EXPECT_EQ(Thumbnails(), (std::vector<std::wstring>{L"shochu.bmp", L"kanchu.bmp"}));
    panel->ClickThumbnail(2);
    EXPECT_TRUE(loaded.files.empty());
    EXPECT_EQ(panel->Grid()->AccessCurSel(), 2);
    panel->ClickThumbnail(2);
    ASSERT_EQ(loaded.files.size(), 1u);
    EXPECT_EQ(fs::path(loaded.files[0]).filename(), fs::path(L"kanchu.pco"));
    EXPECT_TRUE(fs::exists(loaded.files[0]));
    // The path names the kind and the thumbnail.
    EXPECT_EQ(panel->Path()[1], 1);
    EXPECT_EQ(panel->Path()[2], 1);
    // Enter in the grid loads the current one too.
    MSG enter{Item(CReplyCardSamplePanel::kGrid), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(panel->PreTranslateMessage(&enter));
    EXPECT_EQ(loaded.files.size(), 2u);
}

TEST_F(PaperSamples, AnotherFamilyInitialisesThePanelAgain) {
    RegisterShipped();
    MakeLibraries();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(panel->SelectPartsKind());
    paperKind = 2;
    ASSERT_TRUE(panel->SelectPartsKind());
    ASSERT_TRUE(panel->InitLibrary());
    EXPECT_EQ(panel->PartsKind(), 7);
    EXPECT_EQ(Kinds(), (std::vector<std::wstring>{L"事務用", L"ご招待"}));
    panel->ClickThumbnail(1);
    ASSERT_EQ(loaded.files.size(), 1u);
    EXPECT_EQ(fs::path(loaded.files[0]).filename(), fs::path(L"seikyu.pco"));
}

TEST_F(PaperSamples, WithoutALibraryTheListsStayEmpty) {
    MakeLibraries();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(panel->IsLibraryOpen());
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(Thumbnails().empty());
    EXPECT_FALSE(::IsWindowEnabled(Item(CReplyCardSamplePanel::kLarger)));
    EXPECT_FALSE(::IsWindowEnabled(Item(CReplyCardSamplePanel::kSmaller)));
    EXPECT_FALSE(panel->LoadItem());
    EXPECT_TRUE(loaded.files.empty());
}

TEST_F(PaperSamples, AMissingFileClosesTheLibraryUntilAClickFindsItAgain) {
    // A copy of the envelopes whose thumbnail of 親展 is gone.
    const fs::path copy = dir.path() / U("封筒の見本");
    fs::copy(shipped / "Futo", copy);
    const fs::path gone = copy / "shinten.bmp";
    fs::rename(gone, dir / "shinten.bmp");
    Register("Futo", "封筒の見本", copy);
    MakeLibraries();
    paperKind = 2;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(panel->IsLibraryOpen());
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(Thumbnails().empty());
    EXPECT_FALSE(::IsWindowEnabled(Item(CReplyCardSamplePanel::kLarger)));

    fs::rename(dir / "shinten.bmp", gone);
    MSG press{Item(CReplyCardSamplePanel::kGrid), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10), 0, {}};
    EXPECT_TRUE(panel->PreTranslateMessage(&press));
    EXPECT_TRUE(panel->IsLibraryOpen());
    EXPECT_EQ(Thumbnails(), (std::vector<std::wstring>{L"seikyu.bmp", L"shinten.bmp", L"rirekisho.bmp"}));
}

TEST_F(PaperSamples, PlusAndMinusChangeTheThumbnailSize) {
    RegisterShipped();
    MakeLibraries();
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(panel->SizeIndex(), CReplyCardSamplePanel::kStartSizeIndex);
    EXPECT_TRUE(::IsWindowEnabled(Item(CReplyCardSamplePanel::kSmaller)));
    panel->OnSmaller();
    EXPECT_LT(panel->SizeIndex(), CReplyCardSamplePanel::kStartSizeIndex);
    const int smallest = panel->SizeIndex();
    panel->OnLarger();
    EXPECT_GT(panel->SizeIndex(), smallest);
    // The grid's columns follow the size.
    RECT client{};
    ::GetClientRect(panel->Grid()->m_hWnd, &client);
    EXPECT_EQ(panel->Grid()->Engine().WantedColumns(),
              ThumbnailGridFor(client.right, client.bottom, panel->SizeIndex()).columns);
}

TEST_F(PaperSamples, TheTabsSwapAPageForTheSamplesAndBack) {
    RegisterShipped();
    MakeLibraries();
    qn::pcx::Engine::Instance().ConfigureFiles(pctest::WindowsPath(pctest::PathFromEnvironment("PCX_SHIPPED_PAPER_DIC")),
                                               dir / "user" / "PaperDic.txt", dir / "backup");
    PCXDOC doc = PCX_Open();
    PcxDocumentData& card = *PCX_GetDocumentData(doc);
    card.paperId = 0;  // 通常はがき
    card.paperRect = {0, 0, 10000, 14800};
    card.documentDirection = 1;
    card.postalBoxCount = 7;
    card.senderMode = 1;
    CPaperTabHost host;
    host.SetLibraries(manager.get());
    ASSERT_TRUE(host.Create(parent));
    host.Place({0, 0, 370, 510});
    ASSERT_TRUE(host.ShowPaper(doc));
    // Postcards, reply postcards and envelopes have samples; label sheets none.
    for (int tab = 0; tab < CPaperTabHost::kFamilyCount; ++tab) {
        HWND button = host.Family(tab).Item(CPaperPanel::kSampleButton);
        if (tab == 3)
            EXPECT_EQ(button, nullptr);
        else
            EXPECT_TRUE(button && ::IsWindowEnabled(button)) << tab;
    }
    EXPECT_EQ(host.CurrentTab(), 0);
    host.OnSampleSelect();
    ASSERT_NE(host.Samples(), nullptr);
    EXPECT_TRUE(host.IsSampleMode());
    EXPECT_TRUE(::IsWindowVisible(host.Samples()->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(host.Family(0).Window()));
    EXPECT_EQ(host.Samples()->PartsKind(), 6);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(host.Samples()->m_hWnd, CReplyCardSamplePanel::kBack));

    ::SendMessageW(host.Samples()->m_hWnd, WM_COMMAND, MAKEWPARAM(CReplyCardSamplePanel::kBack, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(host.Samples()->m_hWnd, CReplyCardSamplePanel::kBack)));
    EXPECT_FALSE(host.IsSampleMode());
    EXPECT_FALSE(::IsWindowVisible(host.Samples()->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(host.Family(0).Window()));
    host.Samples()->DestroyWindow();
    PCX_Close(doc);
}

TEST_F(PaperSamples, AnItemFileIsFoundOnlyInsideItsLibrarysFolder) {
    const fs::path library = dir.path() / U("見本");
    fs::create_directories(library / "sub");
    pctest::WriteFileBytes(dir / "outside.pco", "x");
    pctest::WriteFileBytes(library / "sub" / "inside.pco", "x");
    pctest::WriteFileBytes(library / U("𠮷田.pco"), "x");
    // The library file writes a backslash twice.
    std::string absolute;
    for (char c : qn::misc::Utf16ToUtf8((dir / "outside.pco").u16string()))
        absolute += c == '\\' ? std::string("\\\\") : std::string(1, c);
    pctest::WriteFileBytes(library / "SAMPLES.DIC",
                           "#PORTACD-PARTS 1\n"
                           "C\t年賀状\t\t\t00000000\t4\n"
                           "\tI\t中\tsub\\\\inside.pco\t\t00000000\t4\n"
                           "\tI\t外\t..\\\\outside.pco\t\t00000000\t4\n"
                           "\tI\t名前\t𠮷田.pco\t\t00000000\t4\n"
                           "\tI\t無い\tnone.pco\t\t00000000\t4\n"
                           "\tI\t絶対\t" + absolute + "\t\t40000000\t4\n"
                           "\tI\tドライブ\tC:outside.pco\t\t00000000\t4\n");
    Register("Vozodo", "見本", library);
    MakeLibraries();
    const std::string set = qn::misc::Utf8ToCp932("見本");
    ASSERT_TRUE(manager->OpenPartsSlot(6, set));
    struct Case {
        int item;
        const wchar_t* file;  // null: not found
    };
    const Case cases[] = {{0, L"inside.pco"}, {1, nullptr}, {2, L"𠮷田.pco"}, {3, nullptr}, {4, L"outside.pco"},
                          {5, nullptr}};
    for (const Case& c : cases) {
        const std::int32_t path[] = {6, 0, c.item, -1};
        std::wstring file;
        const bool found = manager->GetItemFilePath(6, set, path, 3, true, file);
        EXPECT_EQ(found, c.file != nullptr) << c.item;
        if (c.file) {
            EXPECT_EQ(fs::path(file).filename().wstring(), c.file) << c.item;
        }
    }
}

}  // namespace
