// The open dialog's toolbar is the library's toolbar window: the buttons the
// dialog acts on, clicks that reach its commands, the view palette whose
// choice switches the list and the view button that follows the view, and
// tips from the toolbar's own tooltip window.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/QxFileSaveDialog.h"
#include "filer/core/FileDialogKeys.h"
#include "uilib/bars/QxToolMessages.h"

using namespace filertest;
using filer::CQxFileBaseDialog;

namespace {

std::vector<UINT> ToolCommands(HWND bar) {
    std::vector<UINT> commands;
    const LRESULT count = SendMessageW(bar, TWM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::uint8_t bytes[kButtonInfoSize] = {};
        SendMessageW(bar, TWM_GETBUTTONINFO, WPARAM(i), reinterpret_cast<LPARAM>(bytes));
        commands.push_back(UnpackToolItemInfo(bytes, sizeof bytes).command);
    }
    return commands;
}

int ButtonOf(HWND bar, UINT command) {
    int index = -1;
    const ToolFoundButtons found{1, &index};
    SendMessageW(bar, TWM_FINDBUTTONS, command, reinterpret_cast<LPARAM>(&found));
    return index;
}

ToolItemInfo InfoAt(HWND bar, int index) {
    std::uint8_t bytes[kButtonInfoSize] = {};
    SendMessageW(bar, TWM_GETBUTTONINFO, WPARAM(index), reinterpret_cast<LPARAM>(bytes));
    return UnpackToolItemInfo(bytes, sizeof bytes);
}

void ClickAt(HWND bar, POINT pt) {
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pctest::PumpPending();
}

RECT RectOf(HWND bar, int index) {
    RECT r{};
    SendMessageW(bar, TWM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

}  // namespace

class FileDialogToolBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogMessages();
        ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
        ASSERT_TRUE(MakeFile(dir / L"𠮷田家\\三重県四日市市.csv", "〒510-0001"));
        ASSERT_TRUE(MakeFile(dir / L"住所録（髙橋）.qnr", "book"));
    }
    filer::FileDialogOptions Options() const
    {
        filer::FileDialogOptions options;
        options.title = L"住所録を開く";
        options.startFolder = dir.Path();
        return options;
    }
    Scratch dir;
};

TEST_F(FileDialogToolBar, OpenAndSaveDialogsShowTheButtonsTheyActOn)
{
    {
        DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(Options()));
        HWND bar = run.Item(CQxFileBaseDialog::kIdToolBar);
        ASSERT_NE(bar, nullptr);
        wchar_t cls[64] = {};
        GetClassNameW(bar, cls, 64);
        EXPECT_STREQ(cls, kToolWindowClassW);
        // The view button shows the list view the dialog starts in.
        EXPECT_EQ(ToolCommands(bar), (std::vector<UINT>{filer::kCmdUp, filer::kCmdHome, 60278, filer::kCmdTree,
                                                        filer::kCmdMenuBar, filer::kCmdStop}));
    }
    {
        DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(Options()));
        const std::vector<UINT> save = ToolCommands(run.Item(CQxFileBaseDialog::kIdToolBar));
        EXPECT_NE(std::find(save.begin(), save.end(), 60191u), save.end()) << "a save dialog makes folders";
    }
}

TEST_F(FileDialogToolBar, ClicksReachTheDialogsCommands)
{
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(Options()));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"住所録（髙橋）.qnr"));
    HWND bar = run.Item(CQxFileBaseDialog::kIdToolBar);
    // The tree button is a check button that follows the tree.
    const int tree = ButtonOf(bar, filer::kCmdTree);
    ASSERT_GE(tree, 0);
    const bool shown = run->IsTreeShown();
    const RECT r = RectOf(bar, tree);
    ClickAt(bar, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    EXPECT_NE(run->IsTreeShown(), shown);
    EXPECT_EQ((InfoAt(bar, tree).state & kButtonChecked) != 0, run->IsTreeShown());
    // Into a folder, then up again by the up button.
    run->Listing()->BrowsePath(dir / L"𠮷田家");
    ASSERT_TRUE(run.WaitListing(dir / L"𠮷田家", L"三重県四日市市.csv"));
    const RECT up = RectOf(bar, ButtonOf(bar, filer::kCmdUp));
    ClickAt(bar, {(up.left + up.right) / 2, (up.top + up.bottom) / 2});
    EXPECT_TRUE(run.WaitListing(dir.Path(), L"住所録（髙橋）.qnr"));
}

TEST_F(FileDialogToolBar, TheViewPaletteSwitchesTheListAndTheViewButtonFollows)
{
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(Options()));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"住所録（髙橋）.qnr"));
    HWND bar = run.Item(CQxFileBaseDialog::kIdToolBar);
    const int view = ButtonOf(bar, 60278);
    ASSERT_GE(view, 0);
    // The drop-down part opens the palette of views.
    const RECT r = RectOf(bar, view);
    const POINT arrow{r.right - 4, (r.top + r.bottom) / 2};
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
    const HWND palette = reinterpret_cast<HWND>(SendMessageW(bar, TWM_GETOPENPOPUP, 0, 0));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(SendMessageW(palette, TWM_GETITEMCOUNT, 0, 0), 4);
    pctest::PumpFor(100);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(run.Hwnd(), {palette}), "file-dialog-view-palette"));
    // 詳細一覧: released over the palette's second item.
    RECT item{};
    SendMessageW(palette, TWM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    POINT pt{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    SendMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pctest::PumpFor(100);
    EXPECT_EQ(run->ViewMode(), 2);
    EXPECT_EQ(GetWindowLongPtrW(run.Item(CQxFileBaseDialog::kIdList), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(InfoAt(bar, view).command, 60279u) << "the view button shows the details view now";
    // A click on the button's face shows the next view at once and lists
    // in it when the button is left alone for a moment.
    ClickAt(bar, {r.left + 4, (r.top + r.bottom) / 2});
    EXPECT_EQ(InfoAt(bar, view).command, 60280u);
    EXPECT_EQ(run->ViewMode(), 2);
    EXPECT_TRUE(pctest::PumpUntil([&] { return run->ViewMode() == 3; }, 3000));
    EXPECT_EQ(InfoAt(bar, view).command, 60280u);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "file-dialog-toolbar"));
    // Quick clicks step through the views; the one shown last is listed.
    ClickAt(bar, {r.left + 4, (r.top + r.bottom) / 2});
    ClickAt(bar, {r.left + 4, (r.top + r.bottom) / 2});
    EXPECT_EQ(InfoAt(bar, view).command, 60278u);
    EXPECT_EQ(run->ViewMode(), 3);
    EXPECT_TRUE(pctest::PumpUntil([&] { return run->ViewMode() == 1; }, 3000));
    pctest::PumpFor(700);  // no timer of the first click is left to switch it again
    EXPECT_EQ(run->ViewMode(), 1);
    EXPECT_EQ(InfoAt(bar, view).command, 60278u);
}

TEST_F(FileDialogToolBar, WithoutThePaneViewsTheButtonStepsBetweenListAndDetails)
{
    filer::FileDialogOptions options = Options();
    options.options |= filer::kOptNoPaneViews;
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"住所録（髙橋）.qnr"));
    HWND bar = run.Item(CQxFileBaseDialog::kIdToolBar);
    const int view = ButtonOf(bar, 60278);
    ASSERT_GE(view, 0);
    const RECT r = RectOf(bar, view);
    for (const auto& [command, mode] : {std::pair{60279u, 2}, std::pair{60278u, 1}, std::pair{60279u, 2}}) {
        ClickAt(bar, {r.left + 4, (r.top + r.bottom) / 2});
        EXPECT_EQ(InfoAt(bar, view).command, command);
        EXPECT_TRUE(pctest::PumpUntil([&] { return run->ViewMode() == mode; }, 3000)) << mode;
    }
}

TEST_F(FileDialogToolBar, AStartFolderThatDoesNotOpenIsReportedOnceTheDialogShows)
{
    MessageAnswers answers(1);
    filer::FileDialogOptions options = Options();
    options.options |= filer::kOptReportStartFolder;
    options.startFolder = dir / L"無い𠮷田家";
    options.defaultFolder = dir.Path();
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
    EXPECT_TRUE(answers.asked.empty());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"住所録（髙橋）.qnr"));  // the next folder opened
    EXPECT_TRUE(pctest::PumpUntil([&] { return !answers.asked.empty(); }, 3000));
    EXPECT_EQ(answers.asked, std::vector<std::string>{"指定したフォルダを開けませんでした。"});
    // Without the option nothing is said.
    answers.asked.clear();
    options.options &= ~DWORD(filer::kOptReportStartFolder);
    DialogRun quiet(std::make_unique<filer::CQxFileOpenDialog>(options));
    ASSERT_TRUE(quiet.WaitListing(dir.Path(), L"住所録（髙橋）.qnr"));
    pctest::PumpFor(800);
    EXPECT_TRUE(answers.asked.empty());
}

TEST_F(FileDialogToolBar, TipsComeFromTheToolbarsOwnTooltipWindow)
{
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(Options()));
    HWND bar = run.Item(CQxFileBaseDialog::kIdToolBar);
    HWND tips = reinterpret_cast<HWND>(SendMessageW(bar, TWM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), SendMessageW(bar, TWM_GETITEMCOUNT, 0, 0));
    // Asked the way the tooltip window asks: by item id.
    const int up = ButtonOf(bar, filer::kCmdUp);
    std::uint8_t bytes[kItemInfoSize] = {};
    SendMessageW(bar, TWM_GETITEMINFO, WPARAM(up), reinterpret_cast<LPARAM>(bytes));
    NMTTDISPINFOW ask{};
    ask.hdr = {tips, UnpackToolItemInfo(bytes, sizeof bytes).itemId, TTN_NEEDTEXTW};
    SendMessageW(bar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
    ASSERT_NE(ask.lpszText, nullptr);
    EXPECT_STREQ(ask.lpszText, L"1つ上のﾌｫﾙﾀﾞへ (BS)");
}
