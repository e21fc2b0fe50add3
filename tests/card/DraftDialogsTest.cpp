// The unfinished-card dialogs with Japanese names: the list to continue or
// delete one (3053) and the quit dialog that names it (3054).
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "LayoutFixtures.h"
#include "card/DraftListDialog.h"
#include "card/DraftQuitDialog.h"
#include "card/DraftStore.h"
#include "card/ImageSizeDialog.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace fs = std::filesystem;

namespace {

// Both values are posted as WM_COMMAND ids to a message box, so each must match the id of a button
// in the box that is showing.
constexpr int kYes = 1008, kNo = 1009;
// Read when a question appears, not when a dialog is created, so a test sets it just before the
// command that raises the question.
int g_answer = kYes;
// Holds one entry for each message box shown, in order. Tests check its size to prove how often
// the user was asked, and clear it to start a new count.
std::vector<std::wstring> g_draftAsked;

// Stands in for the user while a test runs: SetUp installs it as the message box observer. The
// lines are joined with nothing between them, so a test can search for a phrase even where the box
// breaks it over two lines. The answer is posted, not sent, so it waits in the queue and is
// handled after this function has returned.
void AnswerDraftQuestion(HWND dialog, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_draftAsked.push_back(text);
    ::PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(g_answer), 0);
}

// Reads what the control shows and not what the dialog stores. The buffer starts zeroed, so a cell
// that can't be read comes back as an empty string; longer texts are cut at 127 characters.
std::wstring CellText(HWND list, int row, int column) {
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Returns the cells from top to bottom as displayed, so comparing the result checks the sort
// order, the row count and the texts at once.
std::vector<std::wstring> Column(HWND list, int column) {
    std::vector<std::wstring> texts;
    const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        texts.push_back(CellText(list, row, column));
    return texts;
}

// A list view reports a header click to its parent through WM_NOTIFY. This builds that notice by
// hand, which exercises the dialog's own sorting without any mouse input. The column travels in
// iSubItem.
void ClickColumn(HWND dialog, int column) {
    NMLISTVIEW notice{};
    notice.hdr.hwndFrom = ::GetDlgItem(dialog, CDraftListDialog::kList);
    notice.hdr.idFrom = CDraftListDialog::kList;
    notice.hdr.code = LVN_COLUMNCLICK;
    notice.iSubItem = column;
    ::SendMessageW(dialog, WM_NOTIFY, CDraftListDialog::kList, reinterpret_cast<LPARAM>(&notice));
}

void FocusRow(HWND dialog, int row) {
    LVITEMW state{};
    // The mask names the bits to change and the state gives their new values; with the same bits
    // in both, the row becomes selected and focused together, as it would after a click.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = state.stateMask;
    ::SendDlgItemMessageW(dialog, CDraftListDialog::kList, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                          reinterpret_cast<LPARAM>(&state));
}

// Gives each test an empty draft store in its own temporary folder, a loaded message table and an
// observer that answers questions. Tests put cards in the store with Keep, create a dialog
// modeless, drive it with window messages, and then read its result and g_draftAsked.
class DraftDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        // Message tables are global, so whatever is loaded goes first; the texts the tests search
        // for then come from the one table added next.
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&AnswerDraftQuestion);
        // The globals outlive a single test, so the questions and the answer go back to their
        // starting values here.
        g_draftAsked.clear();
        g_answer = kYes;
    }
    void TearDown() override {
        // The observer is a global function pointer; left in place it would go on answering boxes
        // raised by later tests.
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    // An unfinished card with no sheets that used the address book.
    void Keep(const std::wstring& name, const std::wstring& book, bool compulsory, WORD year) {
        CDraftHeader header;
        header.addressBook = book;
        header.compulsory = compulsory ? 1 : 0;
        // Writing the header comes first because the file opened below with OPEN_EXISTING must
        // already be there. A failed ASSERT here leaves Keep only; the calling test runs on.
        ASSERT_TRUE(store.WriteHeader(name, header));
        // The update times set apart, oldest first by year.
        SYSTEMTIME time{year, 12, 0, 20, 9, 30, 0, 0};
        // The conversion ignores the day of the week, 0 here, and takes the rest as UTC. Year 2026
        // gives 20 December 2026, 09:30 UTC, which is 18:30 on the same day in Japan.
        FILETIME file{};
        ::SystemTimeToFileTime(&time, &file);
        const std::wstring path = (root.path() / name / L"RESUME.DAT").wstring();
        // FILE_WRITE_ATTRIBUTES is all that SetFileTime needs, and the header's content stays
        // untouched.
        HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        ::SetFileTime(handle, nullptr, nullptr, &file);
        ::CloseHandle(handle);
    }

    // Must stay declared before store: members are initialised in order of declaration, and the
    // store's initialiser reads this path.
    pctest::TempDir root;
    CDraftStore store{root.path().wstring()};
};

}  // namespace

TEST_F(DraftDialogs, ListShowsSortsDeletesAndChooses) {
    // The years are kept in the order 2026, 2024, 2025, so neither the order of creation nor its
    // reverse can pass for a list sorted by time.
    Keep(L"年賀状2027（家族）", L"Z:\\住所録\\家族.pab", false, 2026);
    // In code page 932 the second byte of both ソ and 表 is 0x5C, the backslash. Code that searched
    // this name byte by byte for path separators would cut it apart.
    Keep(L"ソ表の下書き", L"Z:\\住所録\\会社.pab", true, 2024);
    Keep(L"暑中見舞い", L"", false, 2025);
    // One unfinished card whose header is rubbish.
    fs::create_directories(root.path() / L"壊れた書きかけ");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the dialog reads the folder.
    std::ofstream(root.path() / L"壊れた書きかけ" / L"RESUME.DAT") << "not a header";

    CDraftListDialog dialog(store, L"暑中見舞い");
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    HWND list = ::GetDlgItem(window, CDraftListDialog::kList);
    // The damaged one is named once and left out.
    ASSERT_EQ(g_draftAsked.size(), 1u);
    EXPECT_NE(g_draftAsked[0].find(L"「壊れた書きかけ」"), std::wstring::npos);
    // Oldest first; a compulsory book that is not locked in angle brackets.
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"ソ表の下書き", L"暑中見舞い", L"年賀状2027（家族）"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::wstring>{L"<会社.pab>", L"", L"家族.pab"}));
    // Eleven characters cover the date and the blank after it; the time of day that follows is
    // left unchecked.
    EXPECT_EQ(CellText(list, 2, 2).substr(0, 11), L"2026/12/20 ");
    // Starting from -1 searches from the top. The name given to the constructor has year 2025, the
    // second oldest, hence row 1.
    EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1) << "the preselected";
    ::ShowWindow(window, SW_SHOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "draft-list");

    // The first click sorts names upwards by code page 932, where the lead bytes run 0x83 for ソ,
    // 0x8F for 暑 and 0x94 for 年. Unicode order would put 年 before 暑. The result equals the opening
    // order by time, so it is the second click, which reverses it, that shows the column is in
    // use.
    ClickColumn(window, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"ソ表の下書き", L"暑中見舞い", L"年賀状2027（家族）"}));
    ClickColumn(window, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"年賀状2027（家族）", L"暑中見舞い", L"ソ表の下書き"}));
    ClickColumn(window, 2);
    EXPECT_EQ(Column(list, 0).front(), L"ソ表の下書き");
    // The rows now run 2026, 2025, 2024. The deletion and the final choice below count their rows
    // in this order.
    ClickColumn(window, 2);
    EXPECT_EQ(Column(list, 0).front(), L"年賀状2027（家族）");

    // Delete asks; no keeps it, yes removes it and its folder.
    FocusRow(window, 0);
    g_answer = kNo;
    ::SendMessageW(window, WM_COMMAND, CDraftListDialog::kDelete, 0);
    EXPECT_EQ(dialog.GetRowCount(), 3);
    g_answer = kYes;
    ::SendMessageW(window, WM_COMMAND, CDraftListDialog::kDelete, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"暑中見舞い", L"ソ表の下書き"}));
    EXPECT_FALSE(fs::exists(root.path() / L"年賀状2027（家族）"));
    EXPECT_TRUE(fs::exists(root.path() / L"壊れた書きかけ")) << "only the chosen one is deleted";
    // One notice for the damaged card at opening plus two delete questions, the one refused and
    // the one accepted, make three.
    EXPECT_EQ(g_draftAsked.size(), 3u) << "the damage is not told again";

    // After the deletion the rows are 2025 and 2024, still newest first, so row 1 is the card from
    // 2024.
    FocusRow(window, 1);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(dialog.GetName(), L"ソ表の下書き");
}

TEST_F(DraftDialogs, EmptyListOffersNothingToOpen) {
    CDraftListDialog dialog(store, L"");
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDOK)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CDraftListDialog::kDelete)));
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    // The command was sent straight to the dialog, past the disabled button, so this checks that
    // the handler itself refuses when there is no row.
    EXPECT_EQ(dialog.GetResult(), 0) << "no row, no choice";
    EXPECT_TRUE(g_draftAsked.empty());
}

TEST_F(DraftDialogs, QuitDialogChecksTheNameAndAsksBeforeReplacing) {
    Keep(L"年賀状2027（家族）", L"", false, 2026);
    struct Step {
        const wchar_t* name;
        int answer;
        const wchar_t* asked;  // part of the message shown; null: none
        bool ends;
    };
    // The first two names are turned down whatever the answer; yes merely closes the notice. The
    // last two use the same existing name, so the answer alone decides whether the dialog ends.
    const Step steps[] = {
        {L"", kYes, L"書きかけ名が入力されていません", false},
        {L"家族/親戚", kYes, L"書きかけの名前に使えません", false},
        {L"年賀状2027（家族）", kNo, L"置き換えますか", false},
        {L"年賀状2027（家族）", kYes, L"置き換えますか", true},
    };
    for (const Step& step : steps) {
        // Cleared for each step, so the size of 1 checked below counts this step's message alone.
        g_draftAsked.clear();
        g_answer = step.answer;
        // Each step gets a new dialog, since one that has ended with IDOK could not serve the next
        // step.
        CDraftQuitDialog dialog(store, L"前回の続き", L"", true);
        HWND window = dialog.CreateModeless(nullptr);
        ASSERT_NE(window, nullptr);
        HWND combo = ::GetDlgItem(window, CDraftQuitDialog::kName);
        EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 1) << "the kept names are offered";
        ::SetWindowTextW(combo, step.name);
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        ASSERT_EQ(g_draftAsked.size(), 1u) << fs::path(step.name).string();
        EXPECT_NE(g_draftAsked[0].find(step.asked), std::wstring::npos) << fs::path(step.asked).string();
        EXPECT_EQ(dialog.GetResult() == IDOK, step.ends) << fs::path(step.name).string();
    }
}

TEST_F(DraftDialogs, QuitDialogGivesNameAndChoice) {
    CDraftQuitDialog titled(store, L"前回の続き", L"", true);
    HWND window = titled.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    HWND combo = ::GetDlgItem(window, CDraftQuitDialog::kName);
    wchar_t text[64] = {};
    ::GetWindowTextW(combo, text, 64);
    EXPECT_EQ(std::wstring(text), L"前回の続き");
    EXPECT_EQ(::IsDlgButtonChecked(window, CDraftQuitDialog::kUpdateFile), BST_CHECKED);
    // Kept for later: the height of the dialog with the choice is compared below with that of the
    // one without it.
    RECT titledRect{};
    ::GetWindowRect(window, &titledRect);
    ::ShowWindow(window, SW_SHOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "draft-quit");
    ::SetWindowTextW(combo, L"ソ表の下書き");
    ::CheckRadioButton(window, CDraftQuitDialog::kUpdateFile, CDraftQuitDialog::kKeepCopy, CDraftQuitDialog::kKeepCopy);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(g_draftAsked.empty()) << "a new name needs no question";
    EXPECT_EQ(titled.GetResult(), IDOK);
    EXPECT_EQ(titled.GetName(), L"ソ表の下書き");
    // The choice follows the radio buttons: kUpdateFile was checked at opening, and kKeepCopy, set
    // just above, is reported as 1.
    EXPECT_EQ(titled.GetChoice(), 1);

    // Only untitled cards: no choice to make, and a shorter dialog.
    CDraftQuitDialog untitled(store, L"前回の続き", L"", false);
    window = untitled.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, CDraftQuitDialog::kGroup)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, CDraftQuitDialog::kUpdateFile)));
    RECT untitledRect{}, group{};
    ::GetWindowRect(window, &untitledRect);
    ::GetWindowRect(::GetDlgItem(window, CDraftQuitDialog::kGroup), &group);
    // The dialog loses the height of the hidden group plus a fifth of it for spacing: a group 50
    // pixels high makes it 60 shorter. A hidden window still has its rectangle, so the group can
    // be measured. Multiplying before dividing keeps the fraction until the end.
    EXPECT_EQ((titledRect.bottom - titledRect.top) - (untitledRect.bottom - untitledRect.top),
              (group.bottom - group.top) * 12 / 10);
    RECT ok{};
    ::GetWindowRect(::GetDlgItem(window, IDOK), &ok);
    EXPECT_LT(ok.bottom, untitledRect.bottom) << "the buttons moved up with it";
    ::ShowWindow(window, SW_SHOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "draft-quit-untitled");
}

TEST_F(DraftDialogs, ListGrowsWithItsWindowAndIsNeverSmallerThanItOpened) {
    Keep(L"年賀状2027（家族）", L"Z:\\住所録\\家族.pab", false, 2026);
    CDraftListDialog dialog(store, L"");
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    // Looks the control up anew on each call and gives screen coordinates, so the same helper
    // serves before and after the resize.
    const auto rectOf = [window](int id) {
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(window, id), &rc);
        return rc;
    };
    RECT opened{};
    ::GetWindowRect(window, &opened);
    // Measured before the resize; every check of growth or movement below is made against these
    // three.
    const RECT list = rectOf(CDraftListDialog::kList), help = rectOf(IDHELP), open = rectOf(IDOK);
    ::SetWindowPos(window, nullptr, 0, 0, opened.right - opened.left + 160, opened.bottom - opened.top + 90,
                   SWP_NOMOVE | SWP_NOZORDER);
    RECT grown{};
    ::GetWindowRect(window, &grown);
    const int dx = (grown.right - grown.left) - (opened.right - opened.left) + (opened.left - grown.left);
    const int dy = (grown.bottom - grown.top) - (opened.bottom - opened.top) + (opened.top - grown.top);
    const RECT biggerList = rectOf(CDraftListDialog::kList);
    // The list takes up the whole growth of the window, 160 across and 90 down, while the buttons
    // move without growing.
    EXPECT_EQ(biggerList.right - biggerList.left, list.right - list.left + 160);
    EXPECT_EQ(biggerList.bottom - biggerList.top, list.bottom - list.top + 90);
    EXPECT_EQ(rectOf(IDHELP).left - help.left, dx) << "the buttons keep to the bottom right";
    EXPECT_EQ(rectOf(IDOK).top - open.top, dy);
    // The columns share the new width: the two last a third each.
    RECT client{};
    ::GetClientRect(::GetDlgItem(window, CDraftListDialog::kList), &client);
    const HWND rows = ::GetDlgItem(window, CDraftListDialog::kList);
    const int widths[] = {static_cast<int>(::SendMessageW(rows, LVM_GETCOLUMNWIDTH, 0, 0)),
                          static_cast<int>(::SendMessageW(rows, LVM_GETCOLUMNWIDTH, 1, 0)),
                          static_cast<int>(::SendMessageW(rows, LVM_GETCOLUMNWIDTH, 2, 0))};
    // Integer division leaves a remainder, which the first column takes. For a client width of 400
    // the last two get 133 each and the first 134, so the sum fits exactly.
    EXPECT_EQ(widths[1], client.right / 3);
    EXPECT_EQ(widths[2], client.right / 3);
    EXPECT_EQ(widths[0] + widths[1] + widths[2], client.right);
    EXPECT_EQ(Column(rows, 0), (std::vector<std::wstring>{L"年賀状2027（家族）"})) << "filled again";
    // The size it opened at is the smallest the user can drag it to.
    MINMAXINFO info{};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The message is sent by hand, as the system would send it before a drag; the answer must be
    // the outer window size at opening, not the enlarged one.
    EXPECT_EQ(info.ptMinTrackSize.x, opened.right - opened.left);
    EXPECT_EQ(info.ptMinTrackSize.y, opened.bottom - opened.top);
    ::ShowWindow(window, SW_SHOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "draft-list-grown");
}

namespace {

// The topics asked for, in order of the calls; it is cleared for each pass of the test below.
std::vector<DWORD> g_draftHelp;

// Takes the place of the HTML Help call, so no help window opens during the test. Only the topic
// number is recorded.
HWND WINAPI RecordDraftHelp(HWND caller, LPCSTR, UINT, DWORD_PTR context) {
    g_draftHelp.push_back(static_cast<DWORD>(context));
    return caller;
}

// A notice is read and closed.
void CloseDraftNotice(HWND dialog, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    // Shares the list with AnswerDraftQuestion, but the box is closed with WM_CLOSE instead of a
    // button id, so g_answer plays no part.
    g_draftAsked.push_back(text);
    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

// Each card dialog's help button (the unfinished-card list and quit, the
// picture size) opens its own topic in the help file beside
// the program, and says so when there is no help file.
TEST_F(DraftDialogs, HelpButtonsOpenTheDialogsTopicOrSayTheHelpFileIsMissing) {
    Keep(L"年賀状2027（家族）", L"", false, 2026);
    const fs::path helpFile = fs::path(Cp932ToWide(HelpFilePath()));
    SetHtmlHelpProc(&RecordDraftHelp);
    // Replaces the observer that SetUp installed; TearDown removes whichever one is in place.
    SetMessageBoxObserver(&CloseDraftNotice);
    for (const bool present : {true, false}) {
        // Runs at the start of both passes, so the second one finds the file written by the first
        // already gone. Removing a file that does not exist is no error.
        fs::remove(helpFile);
        if (present)
            std::ofstream(helpFile) << "ITSF";
        g_draftHelp.clear();
        g_draftAsked.clear();
        CDraftListDialog list(store, L"");
        CDraftQuitDialog quit(store, L"前回の続き", L"", true);
        CDraftQuitDialog untitled(store, L"前回の続き", L"", false);
        // The card and the ratio are declared before the dialog that is given them, so they are
        // destroyed after it.
        pcxtest::CardFixture card;
        int ratio = 75;
        CImageSizeDialog size(card.doc, ratio);
        // Both forms of the quit dialog share topic 3054, so that number is expected twice in a
        // row.
        const struct {
            CDraftDialog* dialog;
            DWORD topic;
        } dialogs[] = {{&list, 0x20000 + 3053}, {&quit, 0x20000 + 3054}, {&untitled, 0x20000 + 3054}, {&size, 0x20000 + 3013}};
        for (const auto& d : dialogs) {
            HWND window = d.dialog->CreateModeless(nullptr);
            ASSERT_NE(window, nullptr);
            ASSERT_NE(::GetDlgItem(window, IDHELP), nullptr);
            ::SendMessageW(window, WM_COMMAND, IDHELP, 0);
            // A result of 0 means that the dialog has not ended.
            EXPECT_EQ(d.dialog->GetResult(), 0) << "help leaves the dialog open";
        }
        if (present) {
            // Comparing whole vectors checks the number of calls and their order as well as the
            // topics.
            EXPECT_EQ(g_draftHelp, (std::vector<DWORD>{0x20000 + 3053, 0x20000 + 3054, 0x20000 + 3054, 0x20000 + 3013}));
            EXPECT_TRUE(g_draftAsked.empty());
        } else {
            EXPECT_TRUE(g_draftHelp.empty());
            // One notice from each of the four dialogs, and no call to the help viewer.
            ASSERT_EQ(g_draftAsked.size(), 4u);
            EXPECT_NE(g_draftAsked[0].find(L"ヘルプファイルが見つからない"), std::wstring::npos);
        }
    }
    fs::remove(helpFile);
    // TearDown resets the message box observer but not this hook, so the test has to do it itself.
    SetHtmlHelpProc(nullptr);
}
