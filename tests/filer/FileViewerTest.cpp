// The companions of the open dialog reached from a file of its list: the
// viewer window, the document information and the associated program; "!"
// for a protected card; and the messages of list operations that failed.
#include <gtest/gtest.h>

#include <array>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/DocumentInfoDialog.h"
#include "filer/FilePasswordPrompt.h"
#include "filer/FileViewerDialog.h"
#include "filer/FilerEnumWnd.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/core/FileDialogKeys.h"
#include "filer/core/PreviewSource.h"
#include "viewsupport/core/DocContainer.h"

using namespace filertest;
using filer::CQxFileBaseDialog;

namespace {

// Shared by the card writer and the prompt's answer, so the two cannot drift apart. The first
// character is a surrogate pair, which makes the password seven UTF-16 units long.
constexpr char16_t kViewerCardPassword[] = u"𠮷田2027";

// Writes a small card whose properties the tests expect word for word. A failed ASSERT leaves just
// this function, not the caller, so SetUp would carry on after a card that could not be saved.
void WriteViewerCard(const std::wstring& path, std::u16string_view password = {})
{
    qn::vda::ContainerWriter writer(u"PostCardV3.0Ura");
    writer.SetText(qn::vda::PropTag::Title, u"年賀状2027　𠮷田様");
    writer.SetText(qn::vda::PropTag::Author, u"髙橋 一郎");
    writer.SetText(qn::vda::PropTag::Company, u"ｶﾞｲﾄﾞ工房");
    writer.SetInt32(qn::vda::PropTag::RevisionCount, 12);
    // One minute is 600,000,000 units of 100 nanoseconds, so 42 minutes are 25,200,000,000. That
    // does not fit in 32 bits, hence the LL on the first factor.
    writer.SetInt64(qn::vda::PropTag::EditTime, 42LL * 6000 * 100000);  // 42 minutes
    // Three known bytes, which the editing test reads back to prove that rewriting the properties
    // keeps the card's content.
    writer.AddStream(qn::vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    writer.AddStream(qn::vda::kThumbStream, kRedBlockCardPicture);
    if (!password.empty())
        writer.SetPassword(password, 1000);
    ASSERT_EQ(writer.Save(std::filesystem::path(path)), qn::vda::ContainerError::Ok);
}

// The password prompt the program installs, played by the test: it answers
// what the test set and counts how often it was asked.
int g_promptAnswer = 2;
// Global because the installed prompt is a plain function without a context pointer. SetUp resets
// the answer, the count and the path, so no test sees what another left.
int g_promptAsked = 0;
std::wstring g_promptPath;

// Follows the dialog results: 1 is OK and hands over the right password, 2 is Cancel and leaves
// the password argument untouched.
int AnswerViewerPassword(HWND, const std::wstring& path, std::wstring& password)
{
    ++g_promptAsked;
    g_promptPath = path;
    // Copied unit by unit because char16_t and wchar_t are different types. Both have 16 bits on
    // Windows, so the surrogate pair arrives intact.
    if (g_promptAnswer == 1)
        password = std::wstring(kViewerCardPassword, kViewerCardPassword + std::char_traits<char16_t>::length(kViewerCardPassword));
    return g_promptAnswer;
}

// The buffer starts zeroed, so an empty control gives "". Texts beyond 511 characters would be
// cut.
std::wstring DialogText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, id, text, int(std::size(text)));
    return text;
}

// Shift+1 in a window, as the keyboard sends it.
void PressExclamation(HWND window)
{
    // WM_KEYDOWN names just the key, so the Shift state has to be set separately. The message is
    // sent, not posted, so it is handled while Shift still counts as held.
    pctest::SetKeyHeld(VK_SHIFT, true);
    SendMessageW(window, WM_KEYDOWN, '1', 1);
    pctest::SetKeyHeld(VK_SHIFT, false);
}

}  // namespace

// The folder holds one entry for every outcome tested: an open card, a protected one with the same
// properties, a damaged one, a file type without a program, and two folders, so that one can be
// renamed to the other's name.
class FileCompanions : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogMessages();
        WriteViewerCard(dir / L"年賀状2027.pcu");
        WriteViewerCard(dir / L"ｶﾞｲﾄﾞ.pcu", kViewerCardPassword);
        // Begins with the signature of a ZIP entry but has no archive behind it, so the contents
        // and not the extension or the first bytes must decide that this is no card.
        ASSERT_TRUE(MakeFile(dir / L"壊れた.pcu", "PK\x03\x04 not a card"));
        ASSERT_TRUE(MakeFile(dir / L"案内.zq7", "no program opens this"));
        ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
        ASSERT_TRUE(MakeFolder(dir / L"髙橋"));
        g_promptAnswer = 2;
        g_promptAsked = 0;
        g_promptPath.clear();
        filer::InstallFilePasswordPrompt(&AnswerViewerPassword);
    }
    // The prompt is installed for the whole process, so it is taken out again before tests outside
    // this fixture run.
    void TearDown() override { filer::InstallFilePasswordPrompt(nullptr); }
    std::unique_ptr<CQxFileBaseDialog> Open()
    {
        filer::FileDialogOptions options;
        options.title = L"読込";
        options.startFolder = dir.Path();
        return std::make_unique<filer::CQxFileOpenDialog>(options);
    }
    // The list's focus on name, with the keyboard focus in the list as after a click.
    static void Focus(DialogRun& run, const std::wstring& name)
    {
        // The keyboard focus goes to the list first, then the item is focused, and the pending
        // messages are handled before the caller runs a command on that item.
        SetFocus(run.Item(CQxFileBaseDialog::kIdList));
        ASSERT_TRUE(run.FocusItem(name)) << Narrow(name);
        pctest::PumpPending();
    }
    Scratch dir;
};

TEST_F(FileCompanions, DocumentInformationShowsTheFocusedCardAndChangesNothing)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"年賀状2027.pcu"));
    const auto before = std::filesystem::last_write_time(std::filesystem::path(dir / L"年賀状2027.pcu"));
    const struct {
        const wchar_t* name;
        // Pairs of control id and expected text. For the damaged file the error message stands in
        // the file name field, 2127, and the other fields checked stay empty.
        std::vector<std::pair<int, std::wstring>> shown;
    } cases[] = {
        {L"年賀状2027.pcu",
         {{2127, L"年賀状2027.pcu"}, {2131, L"髙橋 一郎"}, {2120, L"年賀状2027　𠮷田様"}, {2158, L"ｶﾞｲﾄﾞ工房"},
          {2139, L"12"}, {2141, L"42 分"}, {2160, L"PostCardV3.0Ura"}}},
        // A protected card's properties are read without its password.
        {L"ｶﾞｲﾄﾞ.pcu", {{2127, L"ｶﾞｲﾄﾞ.pcu"}, {2131, L"髙橋 一郎"}}},
        {L"壊れた.pcu", {{2127, L"文書情報を取得できません。"}, {2131, L""}, {2120, L""}, {2129, L""}}},
    };
    for (const auto& c : cases) {
        Focus(run, c.name);
        bool shown = false;
        std::vector<std::pair<int, std::wstring>> seen;
        // Both flags start at the opposite of what is expected, so they pass only if the callback
        // really read the controls.
        bool okVisible = true, titleReadOnly = false;
        std::wstring closeText;
        // Has to be set up before RunCommand: the dialog is modal, so the command does not return
        // until this callback has closed it.
        DriveDialogWhenShown(L"文書情報", [&](HWND dialog) {
            shown = true;
            for (const auto& [id, text] : c.shown)
                seen.emplace_back(id, DialogText(dialog, id));
            okVisible = IsWindowVisible(GetDlgItem(dialog, IDOK)) != FALSE;
            titleReadOnly = (GetWindowLongW(GetDlgItem(dialog, 2120), GWL_STYLE) & ES_READONLY) != 0;
            closeText = DialogText(dialog, IDCANCEL);
            if (std::wstring(c.name) == L"年賀状2027.pcu")
                pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-document-info");
            // Posted, so the dialog closes after the callback has returned and not while it is
            // still using the window.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(run->RunCommand(filer::kCmdDocInfo)) << Narrow(c.name);
        ASSERT_TRUE(shown) << Narrow(c.name);
        EXPECT_EQ(seen, c.shown) << Narrow(c.name);
        EXPECT_FALSE(okVisible);
        EXPECT_TRUE(titleReadOnly);
        EXPECT_EQ(closeText, L"閉じる");
    }
    EXPECT_EQ(std::filesystem::last_write_time(std::filesystem::path(dir / L"年賀状2027.pcu")), before);
    // A folder has none: nothing opens.
    Focus(run, L"𠮷田家");
    // The false result tells that the command did not apply. The damaged card above still gives
    // true, since its dialog does open.
    EXPECT_FALSE(run->RunCommand(filer::kCmdDocInfoOfItem));
}

TEST_F(FileCompanions, DocumentInformationOpenedForEditingWritesTheFourTexts)
{
    const struct {
        const wchar_t* name;
        // In the order of kEditIds: title, keywords, company and current editor, as the values
        // read back below show.
        std::array<std::wstring, 4> typed;
        int result;
        bool written;
        std::string message;  // first line, UTF-8; empty for none
    } cases[] = {
        {L"年賀状2027.pcu", {L"喪中はがき　三室様", L"喪中;2027", L"株式会社　髙島屋", L"渡邉 花子"}, 1, true, ""},
        // Unchanged texts write nothing.
        {L"年賀状2027.pcu", {L"喪中はがき　三室様", L"喪中;2027", L"株式会社　髙島屋", L"渡邉 花子"}, 1, false, ""},
        // A protected card is not rewritten without its password; the dialog stays.
        {L"ｶﾞｲﾄﾞ.pcu", {L"新しい見出し", L"", L"ｶﾞｲﾄﾞ工房", L""}, 2, false,
         "このファイルにはパスワードが設定されています。"},
    };
    // The rows share one folder and depend on their order: the second finds the card as the first
    // wrote it, which is what makes its texts unchanged.
    for (const auto& c : cases) {
        const std::filesystem::path file(dir / c.name);
        // Taken anew for each row, so the second row is compared with the time the first one's
        // write left, not with that of the original card.
        const auto before = std::filesystem::last_write_time(file);
        MessageAnswers answers(1);
        // With false as the third argument the dialog opens for editing: OK is visible and the
        // title accepts input, the reverse of what the open dialog's command shows.
        filer::CDocumentInfoDialog dialog(dir / c.name, nullptr, false);
        bool okVisible = false, editable = false;
        DriveDialogWhenShown(L"文書情報", [&](HWND hwnd) {
            okVisible = IsWindowVisible(GetDlgItem(hwnd, IDOK)) != FALSE;
            editable = (GetWindowLongW(GetDlgItem(hwnd, 2120), GWL_STYLE) & ES_READONLY) == 0;
            for (std::size_t i = 0; i < c.typed.size(); ++i)
                SetDlgItemTextW(hwnd, filer::CDocumentInfoDialog::kEditIds[i], c.typed[i].c_str());
            if (std::wstring(c.name) == L"年賀状2027.pcu" && c.written)
                pctest::SaveScreenshot(pctest::CaptureClient(hwnd), "filer-document-info-edit");
            // Sent, so OK has been handled in full, including a refusal and its message, before
            // the window is checked below.
            SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
            // Still open when writing was refused: closed as キャンセル would.
            if (IsWindow(hwnd))
                PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << Narrow(c.name);
        EXPECT_TRUE(okVisible);
        EXPECT_TRUE(editable);
        EXPECT_EQ(dialog.Changed(), c.written);
        if (c.message.empty())
            EXPECT_TRUE(answers.asked.empty());
        else
            EXPECT_EQ(answers.asked, std::vector<std::string>{c.message});
        if (!c.written) {
            EXPECT_EQ(std::filesystem::last_write_time(file), before) << Narrow(c.name);
            continue;
        }
        qn::vda::ContainerReader reader;
        ASSERT_EQ(reader.OpenFile(file), qn::vda::ContainerError::Ok);
        EXPECT_EQ(reader.GetText(qn::vda::PropTag::Title), u"喪中はがき　三室様");
        EXPECT_EQ(reader.GetText(qn::vda::PropTag::Keywords), u"喪中;2027");
        EXPECT_EQ(reader.GetText(qn::vda::PropTag::Company), u"株式会社　髙島屋");
        EXPECT_EQ(reader.GetText(qn::vda::PropTag::CurrentEditor), u"渡邉 花子");
        // The author is not among the four editable texts: the name typed last goes to
        // CurrentEditor and must leave Author alone.
        EXPECT_EQ(reader.GetText(qn::vda::PropTag::Author), u"髙橋 一郎");
        std::vector<std::uint8_t> data;
        EXPECT_EQ(reader.ReadStream(qn::vda::kDataStream, data), qn::vda::ContainerError::Ok);
        EXPECT_EQ(data, (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

TEST_F(FileCompanions, ViewerFollowsTheListUntilItIsClosed)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"年賀状2027.pcu"));
    Focus(run, L"年賀状2027.pcu");
    ASSERT_TRUE(run->RunCommand(filer::kCmdViewer));
    filer::CFileViewerDialog& viewer = run->Viewer();
    ASSERT_TRUE(viewer.IsOpen());
    EXPECT_TRUE(IsWindowVisible(viewer.GetSafeHwnd()));
    // As an owned window the viewer stays above the file dialog and is destroyed along with it,
    // which the end of this test relies on.
    EXPECT_EQ(GetWindow(viewer.GetSafeHwnd(), GW_OWNER), run.Hwnd());
    EXPECT_TRUE(viewer.Pane().HasPicture());
    EXPECT_EQ(viewer.Pane().Path(), dir / L"年賀状2027.pcu");
    // Looks for the end of the name alone, so the check does not depend on how much of the long
    // folder path the label shows.
    EXPECT_NE(viewer.PathLabelText().find(L"2027.pcu"), std::wstring::npos) << Narrow(viewer.PathLabelText());
    EXPECT_TRUE(run->Listing()->FollowFocus());
    pctest::PumpFor(100);
    pctest::SaveScreenshot(pctest::CaptureClient(viewer.GetSafeHwnd()), "filer-viewer");

    const std::wstring noPreview(filer::kNoPreviewText.begin(), filer::kNoPreviewText.end());
    // The viewer already shows the open card, so the rows begin elsewhere and return to it last.
    // That way every row changes the path waited for, and the final one also proves that an
    // earlier message is cleared when a picture comes back.
    const struct {
        const wchar_t* name;
        bool picture;
        std::wstring text;
    } cases[] = {
        {L"𠮷田家", false, L"フォルダはビューア表示できません。"},
        {L"壊れた.pcu", false, noPreview},
        {L"ｶﾞｲﾄﾞ.pcu", false, L"パスワードが設定されています。\n    ! でパスワードが入力できます。"},
        {L"年賀状2027.pcu", true, L""},
    };
    for (const auto& c : cases) {
        Focus(run, c.name);
        // The viewer catches up with the focus some time later, so the test waits for the path to
        // change. Checking the picture at once could still find the previous file's.
        ASSERT_TRUE(pctest::PumpUntil([&] { return viewer.Pane().Path() == dir / c.name; }, 5000)) << Narrow(c.name);
        EXPECT_EQ(viewer.Pane().HasPicture(), c.picture) << Narrow(c.name);
        EXPECT_EQ(viewer.Pane().Text(), c.text) << Narrow(c.name);
    }
    // It cannot be made smaller than 350 x 300.
    MINMAXINFO limits{};
    SendMessageW(viewer.GetSafeHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 350);
    EXPECT_EQ(limits.ptMinTrackSize.y, 300);
    // Wider, the viewer grows with it and the buttons keep to the corner.
    RECT pane{}, window{};
    GetWindowRect(viewer.Pane().GetSafeHwnd(), &pane);
    GetWindowRect(viewer.GetSafeHwnd(), &window);
    RECT helpBefore{};
    GetWindowRect(GetDlgItem(viewer.GetSafeHwnd(), filer::CFileViewerDialog::kIdHelp), &helpBefore);
    // Measured from the window's bottom right corner, so the values are not positive: a button
    // ending 20 pixels left of the edge gives -20 both before and after the resize.
    const POINT helpFromCorner{helpBefore.right - window.right, helpBefore.bottom - window.bottom};
    // The window grows by 80 and 40 and the pane must grow by exactly as much, so the margins and
    // the button row keep their size.
    SetWindowPos(viewer.GetSafeHwnd(), nullptr, 0, 0, window.right - window.left + 80, window.bottom - window.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(viewer.GetSafeHwnd(), &window);
    RECT grown{}, help{};
    GetWindowRect(viewer.Pane().GetSafeHwnd(), &grown);
    EXPECT_EQ(grown.right - grown.left, pane.right - pane.left + 80);
    EXPECT_EQ(grown.bottom - grown.top, pane.bottom - pane.top + 40);
    GetWindowRect(GetDlgItem(viewer.GetSafeHwnd(), filer::CFileViewerDialog::kIdHelp), &help);
    EXPECT_EQ(help.right - window.right, helpFromCorner.x);
    EXPECT_EQ(help.bottom - window.bottom, helpFromCorner.y);

    // 閉じる: the window goes, the list stops following, and the next viewer
    // opens where this one was.
    GetWindowRect(viewer.GetSafeHwnd(), &window);
    SendMessageW(viewer.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(viewer.IsOpen());
    EXPECT_FALSE(run->Listing()->FollowFocus());
    // The place is compared with the rectangle read just before closing, since the window itself
    // can no longer be asked.
    EXPECT_TRUE(EqualRect(&viewer.LastRect(), &window));
    ASSERT_TRUE(run->RunCommand(filer::kCmdViewerOfItem));
    RECT again{};
    GetWindowRect(viewer.GetSafeHwnd(), &again);
    EXPECT_TRUE(EqualRect(&again, &window));
    // The file dialog takes it with it when it ends.
    SendMessageW(run.Hwnd(), WM_COMMAND, IDCANCEL, 0);
    pctest::PumpPending();
    // The viewer object outlives its window here, so it can still be asked after the file dialog
    // has closed.
    EXPECT_FALSE(viewer.IsOpen());
}

TEST_F(FileCompanions, ExclamationAsksForAProtectedCardsPassword)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"ｶﾞｲﾄﾞ.pcu"));
    Focus(run, L"ｶﾞｲﾄﾞ.pcu");
    ASSERT_TRUE(run->RunCommand(filer::kCmdViewer));
    // The reference stays valid while the focus moves from file to file: the same pane shows them
    // all.
    filer::CFilePreviewPane& pane = run->Viewer().Pane();
    ASSERT_TRUE(pane.NeedsPassword());
    // Cancelled: the message stays.
    PressExclamation(pane.GetSafeHwnd());
    EXPECT_EQ(g_promptAsked, 1);
    EXPECT_EQ(g_promptPath, dir / L"ｶﾞｲﾄﾞ.pcu");
    EXPECT_FALSE(pane.HasPicture());
    // After a cancelled prompt the card still counts as locked, so the next "!" can ask again.
    EXPECT_TRUE(pane.NeedsPassword());
    // "1" alone is no "!".
    SendMessageW(pane.GetSafeHwnd(), WM_KEYDOWN, '1', 1);
    EXPECT_EQ(g_promptAsked, 1);
    // The right password: the card shows.
    g_promptAnswer = 1;
    PressExclamation(pane.GetSafeHwnd());
    EXPECT_EQ(g_promptAsked, 2);
    EXPECT_TRUE(pane.HasPicture());
    EXPECT_FALSE(pane.NeedsPassword());
    EXPECT_EQ(pane.Text(), L"");
    pctest::PumpFor(100);
    pctest::SaveScreenshot(pctest::CaptureClient(run->Viewer().GetSafeHwnd()), "filer-viewer-password");
    // An open card asks nothing.
    Focus(run, L"年賀状2027.pcu");
    ASSERT_TRUE(pctest::PumpUntil([&] { return pane.Path() == dir / L"年賀状2027.pcu"; }, 5000));
    PressExclamation(pane.GetSafeHwnd());
    // The count stays at 2 because this card needs no password, although the prompt would still
    // answer with the right one.
    EXPECT_EQ(g_promptAsked, 2);

    // The same in the preview of view 4.
    SendMessageW(run->Viewer().GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    g_promptAnswer = 1;
    ASSERT_TRUE(run->RunCommand(filer::kCmdViewerView));
    Focus(run, L"ｶﾞｲﾄﾞ.pcu");
    ASSERT_TRUE(pctest::PumpUntil([&] { return run->Preview().Path() == dir / L"ｶﾞｲﾄﾞ.pcu"; }, 5000));
    // The password entered in the viewer is not carried over: the same card is locked again in the
    // preview, and the prompt is asked a third time.
    EXPECT_TRUE(run->Preview().NeedsPassword());
    PressExclamation(run->Preview().GetSafeHwnd());
    EXPECT_EQ(g_promptAsked, 3);
    EXPECT_TRUE(run->Preview().HasPicture());
}

TEST_F(FileCompanions, AFileNoProgramOpensIsReported)
{
    MessageAnswers answers(1);
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"案内.zq7"));
    Focus(run, L"案内.zq7");
    // True means that the command was accepted for this item, not that a program started. The
    // failure is reported by the message alone.
    EXPECT_TRUE(run->RunCommand(filer::kCmdRunAssociated));
    EXPECT_EQ(answers.asked, std::vector<std::string>{"このファイルに関連付けられたアプリケーションがありません。"});
    // Gone since it was listed.
    answers.asked.clear();
    // Deleted behind the dialog's back and followed at once by the command, without handling
    // messages in between, so that the list still offers the entry.
    ASSERT_TRUE(DeleteFileW((dir / L"案内.zq7").c_str()));
    EXPECT_TRUE(run->RunCommand(filer::kCmdRunAssociatedOfItem));
    EXPECT_EQ(answers.asked, std::vector<std::string>{"ファイルが見つかりません。"});
    // A folder is not handed to the system.
    answers.asked.clear();
    Focus(run, L"𠮷田家");
    EXPECT_FALSE(run->RunCommand(filer::kCmdRunAssociated));
    EXPECT_TRUE(answers.asked.empty());
}

TEST_F(FileCompanions, AFailedRenameNamesTheItem)
{
    MessageAnswers answers(1);
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"𠮷田家"));
    const int index = run.ListIndex(L"髙橋");
    ASSERT_GE(index, 0);
    // RenameItem returns true although the name is taken. The failure arrives later as a message,
    // so the test waits for it, and the message has to give the old name.
    ASSERT_TRUE(run->Listing()->RenameItem(index, L"𠮷田家"));  // taken
    ASSERT_TRUE(pctest::PumpUntil([&] { return !answers.asked.empty(); }, 5000));
    EXPECT_EQ(answers.asked, std::vector<std::string>{"「髙橋」の名前を変更できませんでした。"});
    EXPECT_TRUE(PathExists(dir / L"𠮷田家"));
    EXPECT_TRUE(PathExists(dir / L"髙橋"));
}

TEST(FileViewerPlace, ARememberedRectangleIsUsedOnlyWhenItFitsTheScreen)
{
    const RECT screen{0, 0, 1024, 768};
    // Right and bottom edges lie just outside a RECT, so a left of 1024 or a top of 768 already
    // has no pixel on this screen. A rectangle from -200 to 200 keeps 200 pixels in view and fits,
    // but a top of -20 is refused.
    const struct {
        RECT rect;
        bool fits;
    } cases[] = {
        {{100, 100, 500, 450}, true},
        {{-200, 100, 200, 450}, true},    // partly left of the screen, still reachable
        {{-500, 100, -100, 450}, false},  // wholly left of it
        {{1024, 100, 1400, 450}, false},  // right of it
        {{100, -20, 500, 450}, false},    // the caption above the screen
        {{100, 768, 500, 900}, false},
        {{0, 0, 1024, 500}, false},       // as wide as the screen
        {{0, 0, 0, 0}, false},            // nothing remembered
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::CFileViewerDialog::FitsScreen(c.rect, screen), c.fits)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}
