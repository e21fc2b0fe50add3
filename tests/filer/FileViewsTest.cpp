// Views 3 and 4 of the open dialog: the focused file's document information
// and its preview follow the list; a damaged card, a folder and a card
// without a picture give their text, never a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/FilerEnumWnd.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/core/FileDialogKeys.h"
#include "filer/core/PreviewSource.h"
#include "misc/win/Settings.h"
#include "viewsupport/core/DocContainer.h"

using namespace filertest;
using filer::CQxFileBaseDialog;

namespace {

void WriteCard(const std::wstring& path, std::vector<std::uint8_t> picture)
{
    qn::vda::ContainerWriter writer(u"PostCardV3.0Ura");
    writer.SetText(qn::vda::PropTag::Title, u"年賀状2027　𠮷田様");
    writer.SetText(qn::vda::PropTag::Author, u"髙橋 一郎");
    writer.AddStream(qn::vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    writer.AddStream(qn::vda::kThumbStream, std::move(picture));
    ASSERT_EQ(writer.Save(std::filesystem::path(path)), qn::vda::ContainerError::Ok);
}

}  // namespace

class FileViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogMessages();
        WriteCard(dir / L"年賀状2027.pcu", kRedBlockCardPicture);
        // A picture stream that is no picture, and a card cut short.
        WriteCard(dir / L"ｿﾌﾄ会社.pcu", {0x89, 'P', 'N', 'G', 1, 2, 3});
        ASSERT_TRUE(MakeFile(dir / L"壊れた.pcu", "PK\x03\x04 not a card"));
        ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
    }
    std::unique_ptr<CQxFileBaseDialog> Open()
    {
        filer::FileDialogOptions options;
        options.title = L"読込";
        options.startFolder = dir.Path();
        return std::make_unique<filer::CQxFileOpenDialog>(options);
    }
    static void Focus(DialogRun& run, const std::wstring& name)
    {
        ASSERT_TRUE(run.FocusItem(name)) << Narrow(name);
        pctest::PumpPending();
    }
    Scratch dir;
};

TEST_F(FileViews, PreviewFollowsTheFocusedFile)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"年賀状2027.pcu"));
    ASSERT_TRUE(run->RunCommand(filer::kCmdViewerView));
    pctest::PumpPending();
    EXPECT_EQ(run->ViewMode(), 4);
    const HWND pane = run->Preview().GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(pane));
    EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdTree)));
    RECT list, preview;
    GetWindowRect(run.Item(CQxFileBaseDialog::kIdList), &list);
    GetWindowRect(pane, &preview);
    EXPECT_LE(list.right, preview.left);  // side by side

    const std::wstring noPreview(filer::kNoPreviewText.begin(), filer::kNoPreviewText.end());
    const struct {
        const wchar_t* name;
        bool picture;
        std::wstring text;
    } cases[] = {
        {L"壊れた.pcu", false, noPreview},
        {L"ｿﾌﾄ会社.pcu", false, noPreview},
        {L"𠮷田家", false, L"フォルダはビューア表示できません。"},
        {L"年賀状2027.pcu", true, L""},
    };
    for (const auto& c : cases) {
        Focus(run, c.name);
        ASSERT_TRUE(pctest::PumpUntil([&] { return run->Preview().Path() == dir / c.name; }, 5000)) << Narrow(c.name);
        EXPECT_EQ(run->Preview().HasPicture(), c.picture) << Narrow(c.name);
        EXPECT_EQ(run->Preview().Text(), c.text) << Narrow(c.name);
    }
    EXPECT_EQ(run->Preview().PictureSize().cx, 10);
    EXPECT_EQ(run->Preview().PictureSize().cy, 14);
    // The card is drawn: the red block shows in the pane.
    InvalidateRect(pane, nullptr, FALSE);
    UpdateWindow(pane);
    const pctest::Capture shot = pctest::CaptureClient(run.Hwnd());
    pctest::SaveScreenshot(shot, "filer-view-preview");
    RECT inDialog = preview;
    MapWindowPoints(nullptr, run.Hwnd(), reinterpret_cast<POINT*>(&inDialog), 2);
    const RECT red = shot.Find(inDialog, RGB(0xC0, 0x20, 0x20));
    EXPECT_EQ(red.right - red.left, 6);
    EXPECT_EQ(red.bottom - red.top, 3);

    ASSERT_TRUE(run->RunCommand(filer::kCmdListView));
    pctest::PumpPending();
    EXPECT_FALSE(IsWindowVisible(pane));
    EXPECT_EQ(run->Preview().Path(), L"");
}

TEST_F(FileViews, DocumentInformationFollowsTheFocusedFile)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"年賀状2027.pcu"));
    ASSERT_TRUE(run->RunCommand(filer::kCmdDocInfoView));
    pctest::PumpPending();
    EXPECT_EQ(run->ViewMode(), 3);
    EXPECT_TRUE(IsWindowVisible(run->DocInfoList().GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(run->Preview().GetSafeHwnd()));
    Focus(run, L"年賀状2027.pcu");
    ASSERT_TRUE(pctest::PumpUntil([&] { return run->DocInfoList().Value(L"見出し") == L"年賀状2027　𠮷田様"; }, 5000));
    EXPECT_EQ(run->DocInfoList().Value(L"作成者"), L"髙橋 一郎");
    EXPECT_EQ(run->DocInfoList().Value(L"ﾌｧｲﾙ名"), L"年賀状2027.pcu");
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "filer-view-docinfo");
    Focus(run, L"壊れた.pcu");
    ASSERT_TRUE(pctest::PumpUntil([&] { return run->DocInfoList().Value(L"見出し").empty(); }, 5000));

    // The tree brings the remembered list view back.
    ASSERT_TRUE(run->RunCommand(filer::kCmdTree));
    pctest::PumpPending();
    EXPECT_EQ(run->ViewMode(), 1);
    EXPECT_FALSE(IsWindowVisible(run->DocInfoList().GetSafeHwnd()));
    EXPECT_TRUE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdTree)));
}

namespace {

std::wstring FocusedName(DialogRun& run)
{
    const int index = ListView_GetNextItem(run.Item(CQxFileBaseDialog::kIdList), -1, LVNI_FOCUSED);
    const qn::vda::FilerItem* item = run->Listing()->Item(index);
    return item ? item->name : std::wstring();
}

POINT LabelCentre(HWND list, int index)
{
    RECT r{};
    ListView_GetItemRect(list, index, &r, LVIR_LABEL);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void PressInList(DialogRun& run, UINT key)
{
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    SendMessageW(list, WM_KEYDOWN, key, 0);
    SendMessageW(list, WM_KEYUP, key, 0xC0000000);
}

}  // namespace

TEST_F(FileViews, KeyboardMovesAreFollowedWhenTheyStopAndClicksAtOnce)
{
    ASSERT_TRUE(MakeFolder(dir / L"髙橋"));
    WriteCard(dir / L"ｶﾞｲﾄﾞ.pcu", kRedBlockCardPicture);
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"ｶﾞｲﾄﾞ.pcu"));
    ASSERT_TRUE(run->RunCommand(filer::kCmdViewerView));
    pctest::PumpPending();
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    SetFocus(list);

    // A click is followed at once: no timer runs.
    const POINT card = LabelCentre(list, run.ListIndex(L"年賀状2027.pcu"));
    pctest::SendClick(list, card.x, card.y);
    pctest::PumpPending();
    EXPECT_EQ(run->Preview().Path(), dir / L"年賀状2027.pcu");
    EXPECT_FALSE(run->List().FocusReactionPending());

    // Keys: nothing changes while they come; the pane shows where they stopped.
    const std::wstring startText = run->Preview().Path();
    const DWORD start = GetTickCount();
    PressInList(run, VK_HOME);
    PressInList(run, VK_DOWN);
    // Taken before the last key: the pause starts with it, and a busy
    // machine may take long to come back from the pump below.
    const DWORD lastKey = GetTickCount();
    PressInList(run, VK_DOWN);
    pctest::PumpPending();
    const DWORD keysDone = GetTickCount();
    const std::wstring stoppedAt = FocusedName(run);
    ASSERT_FALSE(stoppedAt.empty());
    ASSERT_NE(dir / stoppedAt, startText);
    EXPECT_TRUE(run->List().FocusReactionPending());
    if (keysDone - start < filer::CFilerFileList::kFocusDelayMs - 100) {  // only when the machine kept up
        EXPECT_EQ(run->Preview().Path(), startText);
    }
    ASSERT_TRUE(pctest::PumpUntil([&] { return run->Preview().Path() == dir / stoppedAt; }, 5000)) << Narrow(stoppedAt);
    EXPECT_GE(GetTickCount() - lastKey, filer::CFilerFileList::kFocusDelayMs - 20);
    EXPECT_FALSE(run->List().FocusReactionPending());

    // Leaving the list shows where the keys stopped without waiting.
    PressInList(run, VK_END);
    const std::wstring last = FocusedName(run);
    ASSERT_NE(dir / last, run->Preview().Path());
    SetFocus(run.Item(CQxFileBaseDialog::kIdNameCombo));
    pctest::PumpPending();
    EXPECT_EQ(run->Preview().Path(), dir / last);
    EXPECT_FALSE(run->List().FocusReactionPending());
}

TEST_F(FileViews, ViewChangesComeBackFromTheListing)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"年賀状2027.pcu"));
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    HWND tree = run.Item(CQxFileBaseDialog::kIdTree);
    const struct {
        int command;
        int mode;            // the dialog's
        int listingMode;     // the listing's numbering
        LONG_PTR listStyle;
        bool tree;
        bool follows;
    } steps[] = {
        {filer::kCmdTree, 1, qn::vda::kViewList, LVS_LIST, true, false},
        {filer::kCmdDetailsView, 2, qn::vda::kViewDetails, LVS_REPORT, true, false},
        // The panes beside the list take the tree's place.
        {filer::kCmdViewerView, 4, qn::vda::kViewBesideViewer, LVS_LIST, false, true},
        {filer::kCmdDocInfoView, 3, qn::vda::kViewDocInfoList, LVS_LIST, false, true},
        // The tree brings back the last of list and details.
        {filer::kCmdTree, 2, qn::vda::kViewDetails, LVS_REPORT, true, false},
        {filer::kCmdListView, 1, qn::vda::kViewList, LVS_LIST, true, false},
        {filer::kCmdTree, 1, qn::vda::kViewList, LVS_LIST, false, false},
    };
    int n = 0;
    for (const auto& step : steps) {
        ASSERT_TRUE(run->RunCommand(step.command)) << n;
        pctest::PumpPending();
        EXPECT_EQ(run->ViewMode(), step.mode) << n;
        EXPECT_EQ(run->Listing()->ViewMode(), step.listingMode) << n;
        EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & LVS_TYPEMASK, step.listStyle) << n;
        EXPECT_EQ(run->IsTreeShown(), step.tree) << n;
        EXPECT_EQ(IsWindowVisible(tree) != FALSE, step.tree) << n;
        EXPECT_EQ(run->Listing()->FollowFocus(), step.follows) << n;
        ++n;
    }
}

TEST_F(FileViews, ViewsBesideAPaneAreRememberedOnlyWhenAsked)
{
    const struct {
        DWORD options;
        int command;
        int reopened;
    } cases[] = {
        {filer::kOptResizable, filer::kCmdViewerView, 1},
        {filer::kOptResizable | filer::kOptRememberPaneViews, filer::kCmdViewerView, 4},
        {filer::kOptResizable | filer::kOptRememberPaneViews, filer::kCmdDocInfoView, 3},
        {filer::kOptResizable, filer::kCmdDetailsView, 2},
    };
    for (const auto& c : cases) {
        filer::FileDialogOptions options;
        options.title = L"読込";
        options.startFolder = dir.Path();
        options.stateKey = "FilerViewsTest";
        options.options = c.options;
        {
            DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
            ASSERT_TRUE(run.WaitListing(dir.Path(), L"年賀状2027.pcu"));
            ASSERT_TRUE(run->RunCommand(c.command));
            pctest::PumpPending();
            SendMessageW(run.Hwnd(), WM_COMMAND, IDCANCEL, 0);
        }
        DialogRun again(std::make_unique<filer::CQxFileOpenDialog>(options));
        ASSERT_TRUE(again.WaitListing(dir.Path(), L"年賀状2027.pcu"));
        EXPECT_EQ(again->ViewMode(), c.reopened) << c.command;
        if (c.reopened == 4) {
            // The preview follows the focused file from the start.
            Focus(again, L"年賀状2027.pcu");
            EXPECT_TRUE(pctest::PumpUntil([&] { return again->Preview().HasPicture(); }, 5000));
            pctest::SaveScreenshot(pctest::CaptureClient(again.Hwnd()), "filer-view-remembered");
        }
        SendMessageW(again.Hwnd(), WM_COMMAND, IDCANCEL, 0);
    }
    const std::uint32_t store = qn::misc::OpenUserStore("Common", qn::misc::kStoreOpenWrite);
    qn::misc::DeleteUserTree(store, "Filer\\FilerViewsTest");
    qn::misc::CloseUser(store);
}
