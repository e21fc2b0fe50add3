// Moving the file dialogs' home folder: a folder typed with or without its
// final "\", one that does not exist yet (made only when the user agrees), a
// place that cannot hold it, the default and the folder the dialog shows.
#include "filer/MoveHomenestDialog.h"

#include <gtest/gtest.h>

#include "uilib/bars/QxToolMessages.h"
#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/FilerEnumWnd.h"
#include "filer/HomeFolder.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/UserKeyStore.h"
#include "filer/core/FileDialogKeys.h"

using namespace filertest;

namespace {

std::wstring PlaceText(HWND dialog)
{
    wchar_t text[MAX_PATH] = {};
    GetDlgItemTextW(dialog, filer::CMoveHomenestDialog::kIdPlace, text, MAX_PATH);
    return text;
}

class MoveHomenest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogMessages();
        ResetHome();
        ASSERT_TRUE(MakeFolder(dir / L"田中家"));
        ASSERT_TRUE(MakeFile(dir / L"田中家\\年賀状2027.pco", "card"));
    }
    void TearDown() override { ResetHome(); }
    static void ResetHome() { filer::UserKeyStore().SetValue(u"Common\\Filer", u"Homenest", qn::misc::KeyValue::String(u"")); }
    Scratch dir;
};

TEST_F(MoveHomenest, TypedFolderIsCheckedAndKept)
{
    const struct {
        const char* label;
        std::wstring typed;
        int answer;                    // to every question
        int result;                    // what DoModal answers
        std::vector<std::string> said;  // first lines of the messages
        bool folderMade;
    } rows[] = {
        {"no final separator", dir / L"田中家", 1, 1, {}, false},
        {"final separator", dir / L"田中家\\", 1, 1, {}, false},
        {"missing, declined", dir / L"住所録（家族）", 2, IDCANCEL, {"フォルダが存在しません。"}, false},
        // A relative name would land wherever the program happens to run.
        {"relative name", L"ﾃﾞｰﾀ", 1, IDCANCEL, {"フォルダが見つかりません。"}, false},
        {"network share", L"\\\\server\\share\\年賀状", 1, IDCANCEL, {"フォルダが見つかりません。"}, false},
        {"missing, made", dir / L"住所録（家族）", 1, 1, {"フォルダが存在しません。"}, true},
    };
    for (const auto& row : rows) {
        ResetHome();
        MessageAnswers answers(row.answer);
        auto drive = [&](HWND dialog) {
            SetDlgItemTextW(dialog, filer::CMoveHomenestDialog::kIdPlace, row.typed.c_str());
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // reached only when OK kept the dialog open
        };
        DriveDialogWhenShown(L"Homenestの変更", drive);
        filer::CMoveHomenestDialog dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), row.result) << row.label;
        EXPECT_EQ(answers.asked, row.said) << row.label;
        const std::wstring expected = row.result == 1 ? filer::WithFinalSeparator(row.typed) : filer::HomeFolderPath(filer::HomeLocation::Default);
        EXPECT_EQ(filer::HomeFolderPath(filer::HomeLocation::Current), expected) << row.label;
        EXPECT_EQ(PathExists(dir / L"住所録（家族）"), row.folderMade) << row.label;
    }
}

TEST_F(MoveHomenest, DefaultAndTheFolderShownAreOffered)
{
    filer::SetHomeFolder(dir / L"田中家");
    // The file dialog's Ctrl+H goes to the home folder; its menu command moves it.
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(filer::FileDialogOptions{}));
    HWND list = run.Item(filer::CQxFileBaseDialog::kIdList);
    EXPECT_TRUE(run.Key(list, 'H', true));
    ASSERT_TRUE(run.WaitListing(dir / L"田中家", L"年賀状2027.pco"));
    // The tool button goes there too (a plain button: no menu drops from it).
    HWND tools = run.Item(filer::CQxFileBaseDialog::kIdToolBar);
    ASSERT_NE(tools, nullptr);
    int home = -1;
    const ToolFoundButtons found{1, &home};
    ASSERT_EQ(SendMessageW(tools, TWM_FINDBUTTONS, filer::kCmdHome, reinterpret_cast<LPARAM>(&found)), 1);
    std::uint8_t bytes[kButtonInfoSize] = {};
    SendMessageW(tools, TWM_GETBUTTONINFO, WPARAM(home), reinterpret_cast<LPARAM>(bytes));
    EXPECT_FALSE(UnpackToolItemInfo(bytes, sizeof bytes).buttonStyle & kButtonDropDown);
    run->Listing()->BrowsePath(dir.Path());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"田中家"));
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdHome, reinterpret_cast<LPARAM>(tools));
    ASSERT_TRUE(run.WaitListing(dir / L"田中家", L"年賀状2027.pco"));
    // A folder whose name code page 932 cannot hold is kept whole.
    ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
    ASSERT_TRUE(MakeFile(dir / L"𠮷田家\\住所録（家族）.qnr", "book"));
    run->Listing()->BrowsePath(dir / L"𠮷田家");
    ASSERT_TRUE(run.WaitListing(dir / L"𠮷田家", L"住所録（家族）.qnr"));

    std::wstring captionText, shownDefault;
    auto drive = [&](HWND dialog) {
        wchar_t caption[MAX_PATH] = {};
        GetDlgItemTextW(dialog, filer::CMoveHomenestDialog::kIdCaption, caption, MAX_PATH);
        captionText = caption;
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-move-homenest");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(filer::CMoveHomenestDialog::kIdDefault, BN_CLICKED), 0);
        shownDefault = PlaceText(dialog);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(filer::CMoveHomenestDialog::kIdCurrent, BN_CLICKED), 0);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
    DriveDialogWhenShown(L"Homenestの変更", drive);
    EXPECT_TRUE(run->RunCommand(filer::kCmdMoveHome));
    EXPECT_EQ(captionText.rfind(L"Homenest(", 0), 0u) << Narrow(captionText);
    EXPECT_NE(captionText.find(L") の場所を変更します。"), std::wstring::npos) << Narrow(captionText);
    EXPECT_EQ(shownDefault, filer::HomeFolderPath(filer::HomeLocation::Default));
    EXPECT_EQ(filer::HomeFolderPath(filer::HomeLocation::Current), dir / L"𠮷田家\\");
    EXPECT_TRUE(run.Key(list, 'H', true));
    EXPECT_TRUE(run.WaitListing(dir / L"𠮷田家", L"住所録（家族）.qnr"));
}

}  // namespace
