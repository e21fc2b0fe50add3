// The message side's sample list over the card designs the build ships,
// found through the content locator's settings: the category tree, the
// thumbnails of a category and the orientation filter, a click that
// selects and one that loads; and libraries that are missing, damaged or
// lack a file, which the panel says and tries again on a click.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SampleLibraryKit.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "card/message/ModalDialogSteps.h"
#include "card/message/samples/SampleListPanel.h"
#include "controls/list/ListControls.h"
#include "controls/list/QNImageList.h"
#include "filer/FilerNotify.h"
#include "filer/FilerSplitter.h"
#include "misc/core/Cp932.h"
#include "services/content/PartsLibraryManager.h"
#include "uilib/controls/QxControlClass.h"

namespace fs = std::filesystem;
using pctest::U;

namespace {

// Fixture for the sample list panel. A test writes its settings first, with Register or straight
// into root's store, then calls Open, which builds manager, locator and panel anew. The host
// callbacks only record what the panel asks for, so a test reads loaded, exported and messages
// instead of watching a real card.
class SampleList : public ::testing::Test {
protected:
    void SetUp() override {
        // A dialog can only create controls whose window classes are already registered, so this
        // and the next step come before any Open.
        InstallListControls();
        ASSERT_TRUE(RegisterLibraryClassByName(L"QNImageList10", ::GetModuleHandleW(nullptr)));
        shipped = fs::path(pctest::WindowsPath(pctest::PathFromEnvironment("PC_SAMPLE_LIBRARIES"))) / "Template";
        // The parent has to be visible itself: IsWindowVisible is false for a child of a hidden
        // window, and every check through Shown would then fail or pass for the wrong reason.
        parent = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"samples", WS_POPUP | WS_VISIBLE, 0, 0, 420, 640,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        // The window goes before its object, then the rest in reverse order of creation, as the
        // panel was given the manager and the locator too. There may be no panel (Open not
        // reached) or no window (a test has destroyed it already).
        if (panel && panel->m_hWnd)
            panel->DestroyWindow();
        panel.reset();
        locator.reset();
        manager.reset();
        ::DestroyWindow(parent);
    }
    // Has to run before Open; a test that leaves it out gets the "not installed" notice.
    void Register(const char* set, const fs::path& folder) {
        samplekit::RegisterLibrary(root.Store(), "Template", set, folder, "QN PostCardUra,1,0");
    }
    // A copy of the shipped designs to spoil.
    fs::path Copy() {
        // Copies into a folder that must not hold these files yet: fs::copy throws on a file that
        // exists. A test that calls this more than once removes the copy in between.
        const fs::path copy = dir.path() / U("見本の写し");
        fs::copy(shipped, copy);
        Register("見本の写し", copy);
        return copy;
    }
    // Returns null when the panel has no window, so callers assert on it. A test may call it again
    // after destroying the first window; what the second panel then still knows of the first was
    // kept outside these objects.
    CSampleListPanel* Open() {
        manager = std::make_unique<CPartsLibraryManager>();
        locator = std::make_unique<CContentLocator>(manager.get());
        // Manager and locator point at each other, so the link back can only be set once both
        // exist.
        manager->SetLocator(locator.get());
        CSampleListPanel::Host host;
        // Answers true, so the panel takes each load as done. The path is recorded for both kinds
        // of load, the count only for interactive ones.
        host.load = [this](const std::wstring& file, bool interactive) {
            loaded.push_back(file);
            interactiveLoads += interactive ? 1 : 0;
            return true;
        };
        // File and scale go into one string, so a single comparison covers both: scale 50 gives
        // "...nenga-04.png 50".
        host.exportImage = [this](const std::wstring& file, int scale) {
            exported.push_back(file + L" " + std::to_wstring(scale));
            return true;
        };
        // Caught here instead of shown, so no message box stops the test to wait for an answer.
        host.showMessage = [this](const std::wstring& text) { messages.push_back(text); };
        panel = std::make_unique<CSampleListPanel>(manager.get(), std::move(host));
        if (!panel->Create(CSampleListPanel::kTemplateId, CFwWnd::FromHandle(parent)) || !panel->m_hWnd)
            return nullptr;
        ::MoveWindow(panel->m_hWnd, 0, 0, 400, 620, TRUE);
        ::ShowWindow(panel->m_hWnd, SW_SHOW);
        // Lets messages that creating and showing the window has posted be handled before the test
        // looks at the controls.
        pctest::PumpPending();
        return panel.get();
    }
    HWND Item(int id) const { return ::GetDlgItem(panel->m_hWnd, id); }
    // Also false for a control that does not exist, so a false result alone does not prove that
    // the control was made.
    bool Shown(int id) const { return ::IsWindowVisible(Item(id)) != FALSE; }
    // Reads up to 127 characters. The buffer starts zeroed, so a request the tree refuses gives an
    // empty string, not garbage.
    std::wstring TextOf(HTREEITEM item) const {
        wchar_t text[128] = {};
        TVITEMW data{};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 128;
        ::SendMessageW(Item(CSampleListPanel::kTree), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        return text;
    }
    // Follows siblings from the root item only; categories inside a folder, such as 縁起物 under 年賀状,
    // are not in the list.
    std::vector<std::wstring> TopLevel() const {
        std::vector<std::wstring> names;
        HWND tree = Item(CSampleListPanel::kTree);
        for (HTREEITEM i = TreeView_GetRoot(tree); i; i = TreeView_GetNextSibling(tree, i))
            names.push_back(TextOf(i));
        return names;
    }
    // Null when no top item has the name; selecting null would clear the tree's selection, and the
    // checks on the grid after it would then fail.
    HTREEITEM TopItem(const wchar_t* name) const {
        HWND tree = Item(CSampleListPanel::kTree);
        for (HTREEITEM i = TreeView_GetRoot(tree); i; i = TreeView_GetNextSibling(tree, i))
            if (TextOf(i) == name)
                return i;
        return nullptr;
    }
    std::wstring Selected() const {
        return TextOf(TreeView_GetSelection(Item(CSampleListPanel::kTree)));
    }
    std::vector<std::wstring> Thumbnails() const { return samplekit::ThumbnailFiles(panel->Grid()); }
    // The click is sent, so the button's handler has finished when SendMessage returns, and the
    // pump then handles what it posted. If the handler opens a modal box, Press returns only after
    // that box is closed.
    void Press(int button) {
        ::SendMessageW(Item(button), BM_CLICK, 0, 0);
        pctest::PumpPending();
    }
    std::wstring Notice() const {
        wchar_t text[256] = {};
        ::GetWindowTextW(Item(CSampleListPanel::kNotInstalled), text, 256);
        return text;
    }

    // Lives for the whole test, across several calls of Open, which is how a filter or a bar
    // position can pass from one panel to the next.
    SettingsTestRoot root;
    pctest::TempDir dir;
    fs::path shipped;
    HWND parent = nullptr;
    std::unique_ptr<CPartsLibraryManager> manager;
    std::unique_ptr<CContentLocator> locator;
    std::unique_ptr<CSampleListPanel> panel;
    std::vector<std::wstring> loaded;
    int interactiveLoads = 0;
    std::vector<std::wstring> exported, messages;
};

// In the grid's order. The grid counts from 1, so its design 2 is the element at index 1,
// nenga-02.
const std::vector<std::wstring> kFirstCategory = {L"nenga-01.bmp", L"nenga-02.bmp", L"nenga-03.bmp", L"nenga-04.bmp",
                                                  L"nenga-05.bmp"};

TEST_F(SampleList, TheTreeOpensAtTheFirstCategoryOfDesigns) {
    Register("ポルタカード", shipped);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(panel->IsLibraryOpen());
    EXPECT_EQ(TopLevel(), (std::vector<std::wstring>{L"年賀状", L"暑中見舞い", L"喪中", L"引越し", L"一般"}));
    EXPECT_EQ(Selected(), L"縁起物") << "down through the 年賀状 folder";
    EXPECT_EQ(Thumbnails(), kFirstCategory);
    EXPECT_FALSE(Shown(CSampleListPanel::kNotInstalled));

    // A category at the top fills the grid; the folder empties it.
    TreeView_SelectItem(Item(CSampleListPanel::kTree), TopItem(L"引越し"));
    EXPECT_EQ(Thumbnails().size(), 6u);
    // Positions count from 0: 年賀状 is 0, 暑中見舞い 1, 喪中 2 and 引越し 3.
    EXPECT_EQ(panel->Path()[1], 3);
    TreeView_SelectItem(Item(CSampleListPanel::kTree), TopItem(L"年賀状"));
    EXPECT_TRUE(Thumbnails().empty());
}

// テンプレート検索 over our own library: the booklet's 2016 libraries are
// not installed, which the search says instead of opening.
TEST_F(SampleList, TheBookletSearchAsksForTheBookletsLibraries) {
    Register("ポルタカード", shipped);
    ASSERT_NE(Open(), nullptr);
    std::wstring told;
    // Set up before the button is pressed, because Press does not return while the message is up;
    // this step reads the message and closes it from inside that wait.
    modalsteps::WhenUp([&] {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            // #32770 is the window class of Windows dialogs, message boxes included. Returning
            // TRUE goes on to the next window of the thread, FALSE stops at the first match. The
            // callback captures nothing, so the result travels through the LPARAM.
            if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }, reinterpret_cast<LPARAM>(&box));
        ASSERT_NE(box, nullptr);
        ::EnumChildWindows(box, [](HWND child, LPARAM texts) -> BOOL {
            wchar_t text[256] = {};
            ::GetWindowTextW(child, text, 256);
            *reinterpret_cast<std::wstring*>(texts) += text;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&told));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    Press(CSampleListPanel::kCatalogSearch);
    // Searched for, not compared: told joins the texts of all the box's child windows, button
    // captions included.
    EXPECT_NE(told.find(L"ポルタカード2016のサンプルをインストールしてください。"), std::wstring::npos)
        << qn::misc::Utf16ToUtf8(std::u16string(told.begin(), told.end()));
}

TEST_F(SampleList, TheOrientationButtonsFilterTheDesigns) {
    Register("ポルタカード", shipped);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Thumbnails(), kFirstCategory);
    struct Case {
        int button;
        std::vector<std::wstring> shown;
    };
    // Of the five designs only nenga-03 is landscape. The cases run on one panel, each starting
    // from the filter the last one left, and end with both orientations.
    const Case cases[] = {
        {CSampleListPanel::kPortrait, {L"nenga-01.bmp", L"nenga-02.bmp", L"nenga-04.bmp", L"nenga-05.bmp"}},
        {CSampleListPanel::kLandscape, {L"nenga-03.bmp"}},
        {CSampleListPanel::kBoth, kFirstCategory},
    };
    for (const Case& c : cases) {
        Press(c.button);
        EXPECT_EQ(Thumbnails(), c.shown) << c.button;
        EXPECT_EQ(::SendMessageW(Item(c.button), BM_GETCHECK, 0, 0), BST_CHECKED) << c.button;
    }
    // The filter is kept for the next panel.
    Press(CSampleListPanel::kLandscape);
    panel->DestroyWindow();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(::SendMessageW(Item(CSampleListPanel::kLandscape), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Thumbnails(), (std::vector<std::wstring>{L"nenga-03.bmp"}));
    Press(CSampleListPanel::kBoth);
}

TEST_F(SampleList, AClickSelectsADesignAndASecondClickLoadsIt) {
    Register("ポルタカード", shipped);
    ASSERT_NE(Open(), nullptr);
    panel->ClickThumbnail(2);
    EXPECT_TRUE(loaded.empty());
    // The first click only makes the design current; the second, on the design that is already
    // current, loads it.
    EXPECT_EQ(panel->Grid()->AccessCurSel(), 2);
    panel->ClickThumbnail(2);
    ASSERT_EQ(loaded.size(), 1u);
    // The grid lists the .bmp thumbnails, but what is loaded is the .pco card of the same name.
    EXPECT_EQ(fs::path(loaded[0]).filename(), fs::path(L"nenga-02.pco"));
    EXPECT_TRUE(fs::exists(loaded[0]));
    // Enter is handed over as the message loop would do it. True means the panel has used the key
    // up, and the current design is loaded once more without a click.
    MSG enter{Item(CSampleListPanel::kGrid), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(panel->PreTranslateMessage(&enter));
    EXPECT_EQ(loaded.size(), 2u);
}

// The auto review shows the designs from the current one to the end, one a
// tick, without the notices of a load by hand; started on the last one it
// goes round to the first. The button stops it, and so does leaving it.
TEST_F(SampleList, TheAutoReviewStepsThroughTheDesigns) {
    Register("ポルタカード", shipped);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(Item(CSampleListPanel::kReview)));
    struct Case {
        int start;
        std::vector<int> shown;  // the designs loaded, 1-based
    };
    // From 3 the review loads 3, 4 and 5. From 5, the last, it loads 5 and then the whole round
    // from 1 to 5, six loads in all.
    const Case cases[] = {
        {3, {3, 4, 5}},
        {5, {5, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        loaded.clear();
        panel->Grid()->AccessSetCurSel(c.start);
        Press(CSampleListPanel::kReview);
        EXPECT_TRUE(panel->IsReviewRunning());
        // Ticks are sent by hand, so the test need not wait for the real timer. The limit of ten
        // leaves room for the longest case and ends the loop if the review never stops.
        for (int tick = 0; tick < 10 && panel->IsReviewRunning(); ++tick)
            ::SendMessageW(panel->m_hWnd, WM_TIMER, CSampleListPanel::kReviewTimer, 0);
        EXPECT_FALSE(panel->IsReviewRunning()) << "stops after the last design";
        std::vector<std::wstring> expected;
        // Design numbers count from 1, the vector from 0. The first eight characters are the name
        // without its extension: 3 gives nenga-03.bmp, then nenga-03.pco.
        for (int i : c.shown)
            expected.push_back(kFirstCategory[static_cast<std::size_t>(i - 1)].substr(0, 8) + L".pco");
        std::vector<std::wstring> files;
        for (const std::wstring& f : loaded)
            files.push_back(fs::path(f).filename().wstring());
        EXPECT_EQ(files, expected) << "from " << c.start;
    }
    EXPECT_EQ(interactiveLoads, 0);

    // Stopped by its button, and by the keyboard leaving it.
    panel->Grid()->AccessSetCurSel(1);
    Press(CSampleListPanel::kReview);
    ASSERT_TRUE(panel->IsReviewRunning());
    Press(CSampleListPanel::kReview);
    EXPECT_FALSE(panel->IsReviewRunning());
    Press(CSampleListPanel::kReview);
    ASSERT_TRUE(panel->IsReviewRunning());
    ::SendMessageW(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(CSampleListPanel::kReview, BN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(Item(CSampleListPanel::kReview)));
    EXPECT_FALSE(panel->IsReviewRunning());
}

// A RECT is laid out as two POINTs, so mapping two points from the screen turns both corners into
// the panel's client coordinates.
RECT ClientRectOf(HWND panel, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The bar between the tree and the grid moves within the narrowest widths
// of both; its place is kept for the next panel.
TEST_F(SampleList, TheBarBetweenTreeAndGridMovesWithinTheirWidths) {
    Register("ポルタカード", shipped);
    ASSERT_NE(Open(), nullptr);
    HWND tree = Item(CSampleListPanel::kTree), grid = Item(CSampleListPanel::kGrid);
    const RECT tree0 = ClientRectOf(panel->m_hWnd, tree), grid0 = ClientRectOf(panel->m_hWnd, grid);
    const int bar0 = panel->SplitterRect().left;
    EXPECT_EQ(bar0, tree0.right + 1);

    // Dragged right by 40 pixels, as the bar reports it.
    RECT moved = panel->SplitterRect();
    ::OffsetRect(&moved, 40, 0);
    ::MapWindowPoints(panel->m_hWnd, nullptr, reinterpret_cast<POINT*>(&moved), 2);
    filer::FilerNotify notice;
    notice.hdr.hwndFrom = pctest::FindDescendantById(panel->m_hWnd, CSampleListPanel::kSplitter);
    notice.hdr.idFrom = CSampleListPanel::kSplitter;
    // The bar reports its new place in screen coordinates, hence the mapping above. The notice
    // carries only a pointer to the rectangle; the message is sent, not posted, so the rectangle
    // is still there when the panel reads it.
    notice.hdr.code = static_cast<UINT>(filer::CFilerSplitter::kMoved);
    notice.v1 = reinterpret_cast<LONG_PTR>(&moved);
    ::SendMessageW(panel->m_hWnd, WM_NOTIFY, CSampleListPanel::kSplitter, reinterpret_cast<LPARAM>(&notice));
    RECT tree1 = ClientRectOf(panel->m_hWnd, tree), grid1 = ClientRectOf(panel->m_hWnd, grid);
    EXPECT_EQ(tree1.right - tree0.right, 40);
    EXPECT_EQ(grid1.left - grid0.left, 40);
    // The tree gains the 40 pixels and the grid loses them: its left edge moves while its right
    // edge stays.
    EXPECT_EQ(grid1.right, grid0.right);

    struct Case {
        const char* what;
        int left;
        int treeWidth, gridWidth;  // -1: not checked
    };
    // The panel is 400 wide, so 0 and 10000 both lie outside what the bar may reach, and each end
    // must stop at the narrowest width of the side it squeezes.
    const Case cases[] = {
        {"far left", 0, CSampleListPanel::kMinTreeWidth, -1},
        {"far right", 10000, -1, CSampleListPanel::kMinGridWidth},
    };
    for (const Case& c : cases) {
        panel->MoveSplitter(c.left);
        tree1 = ClientRectOf(panel->m_hWnd, tree);
        grid1 = ClientRectOf(panel->m_hWnd, grid);
        if (c.treeWidth >= 0) {
            EXPECT_NEAR(tree1.right - tree1.left, c.treeWidth, 2) << c.what;
        }
        if (c.gridWidth >= 0) {
            EXPECT_NEAR(grid1.right - grid1.left, c.gridWidth, 2) << c.what;
        }
        EXPECT_GT(grid1.left, tree1.right) << c.what;
    }

    panel->MoveSplitter(bar0 + 25);
    panel->DestroyWindow();
    ASSERT_NE(Open(), nullptr);
    // Both panels are opened at the same size, so the kept place can be compared as a plain pixel
    // position.
    EXPECT_EQ(panel->SplitterRect().left, bar0 + 25) << "kept";
    panel->MoveSplitter(bar0);
}

// When the machine asks for it, the auto review writes a picture of each
// design it shows; a scale out of range is said once a design.
TEST_F(SampleList, TheAutoReviewWritesPicturesWhenTheMachineAsks) {
    Register("ポルタカード", shipped);
    struct Case {
        const char* setting;
        std::vector<std::wstring> exported;
        std::size_t messages;
    };
    // The first three digits are the scale, the rest is the folder: "050C:\見本の絵" writes at 50 into
    // C:\見本の絵, while 300 is out of range. The review starts at design 4 of 5, so two designs are
    // shown, giving two pictures or two messages.
    const Case cases[] = {
        {"050C:\\見本の絵", {L"C:\\見本の絵\\nenga-04.png 50", L"C:\\見本の絵\\nenga-05.png 50"}, 0},
        {"300C:\\out", {}, 2},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        // Written before Open in each case, and turned from the source's UTF-8 into code page 932,
        // so that the Japanese folder name survives.
        root.Store().WriteMakerString(qn::misc::Hive::Machine, "Common\\PtaSamples", "ConvSample",
                                      qn::misc::Utf8ToCp932(c.setting).c_str());
        ASSERT_NE(Open(), nullptr);
        exported.clear();
        messages.clear();
        panel->Grid()->AccessSetCurSel(4);
        Press(CSampleListPanel::kReview);
        for (int tick = 0; tick < 10 && panel->IsReviewRunning(); ++tick)
            ::SendMessageW(panel->m_hWnd, WM_TIMER, CSampleListPanel::kReviewTimer, 0);
        EXPECT_EQ(exported, c.exported) << c.setting;
        EXPECT_EQ(messages.size(), c.messages) << c.setting;
        if (!messages.empty()) {
            EXPECT_EQ(messages.front(), L"出力できませんでした");
        }
        // A design chosen by hand writes nothing.
        exported.clear();
        // The review's design is still chosen by a click here, with the setting still in place, so
        // an empty list shows that only the review exports.
        panel->ClickThumbnail(panel->Grid()->AccessCurSel());
        EXPECT_TRUE(exported.empty());
        panel->DestroyWindow();
    }
}

TEST_F(SampleList, WithoutALibraryOnlyTheNoticeShows) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(panel->IsLibraryOpen());
    EXPECT_TRUE(Shown(CSampleListPanel::kNotInstalled));
    EXPECT_EQ(Notice(), CSampleListPanel::kNotInstalledNotice);
    pctest::SaveScreenshot(pctest::CaptureClient(parent), "samples-not-installed");
    for (int id : {CSampleListPanel::kTree, CSampleListPanel::kGrid, CSampleListPanel::kLarger, CSampleListPanel::kPortrait})
        EXPECT_FALSE(Shown(id)) << id;
    // Refused before the host is asked: the recording callback would have added to loaded.
    EXPECT_FALSE(panel->LoadSampleCard());
    EXPECT_TRUE(loaded.empty());
}

// A library spoiled in one way: the panel says it cannot be read, its lists
// stay empty, nothing loads; put right, a click in the grid reads it again.
TEST_F(SampleList, ADamagedLibraryIsSaidAndReadAgainOnAClick) {
    struct Case {
        const char* what;
        const char* file;      // in the copy
        const char* spoiled;   // its new content; null: the file is taken away
    };
    // The first case keeps a header line and goes wrong further down, with an entry two tabs deep
    // right below one that has none. The others lose the header, the index or just one thumbnail.
    const Case cases[] = {
        {"a broken index", "SAMPLES.DIC", "#PORTACD-PARTS 1\nC\t年賀状\n\t\tI\tdeep\n"},
        {"not an index", "SAMPLES.DIC", "\x89PNG\r\n"},
        {"an empty index", "SAMPLES.DIC", ""},
        {"a missing thumbnail", "nenga-03.bmp", nullptr},
        {"the index gone", "SAMPLES.DIC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = Copy();
        const fs::path file = copy / c.file;
        const fs::path kept = dir.path() / "kept";
        // The last case's file is still there, and copy_file fails when its target exists.
        // Removing a file that is not there does no harm, as in the first case.
        fs::remove(kept);
        fs::copy_file(file, kept);
        if (c.spoiled) {
            // The stream is a temporary, closed at the end of this statement, so the spoiled
            // content is on the disk before the panel opens.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.spoiled;
        } else {
            fs::remove(file);
        }
        ASSERT_NE(Open(), nullptr);
        // A single missing thumbnail counts as much as a lost index: the whole library stays
        // closed.
        EXPECT_FALSE(panel->IsLibraryOpen());
        EXPECT_TRUE(Thumbnails().empty());
        EXPECT_TRUE(Shown(CSampleListPanel::kNotInstalled));
        EXPECT_EQ(Notice(), CSampleListPanel::kUnreadableNotice);
        EXPECT_FALSE(Shown(CSampleListPanel::kTree));
        EXPECT_TRUE(Shown(CSampleListPanel::kGrid)) << "the grid takes the click that tries again";
        EXPECT_FALSE(panel->LoadSampleCard());
        if (&c == &cases[0])
            pctest::SaveScreenshot(pctest::CaptureClient(parent), "samples-damaged-library");

        // A spoiled file has to go before the good one can be copied back, as copy_file does not
        // overwrite.
        fs::remove(file);
        fs::copy_file(kept, file);
        // The press goes straight to the grid's place in PreTranslateMessage. The same panel then
        // reads the library again, without a new Open.
        MSG press{Item(CSampleListPanel::kGrid), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10), 0, {}};
        EXPECT_TRUE(panel->PreTranslateMessage(&press));
        EXPECT_TRUE(panel->IsLibraryOpen());
        EXPECT_EQ(Thumbnails(), kFirstCategory);
        EXPECT_FALSE(Shown(CSampleListPanel::kNotInstalled));
        EXPECT_TRUE(Shown(CSampleListPanel::kTree));

        // The panel goes first, then the folder, so that the next case can make its copy under the
        // same name.
        panel->DestroyWindow();
        panel.reset();
        fs::remove_all(copy);
    }
}

}  // namespace
