// The recent card files of the File menu: the entries shown, opening one,
// and a file gone since it was remembered.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/SettingsTestRoot.h"
#include "address/dialogs/LoadHistoryDialog.h"
#include "app/commands/CardFileHistory.h"
#include "app/commands/RecentBooks.h"
#include "services/content/RecentFileList.h"
#include "commands/CommandIds.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"

namespace {

// The message observer is a plain function without a context argument, so the answer to give and
// the texts seen pass through these globals. A test sets the button before the call that shows a
// box and clears the texts between rounds.
int g_historyButton = 0;
std::vector<std::string> g_historyAsked;

// Joins the lines of the box without a separator, so a test can search for a path anywhere in the
// message. The button press is posted, not sent, so the box handles it from its own message loop
// after this function has returned.
void AnswerHistoryQuestion(HWND dialog, const MessageBoxData& data) {
    std::string text;
    for (int i = 0; i < data.lineCount; ++i)
        text += data.lines[i].GetString();
    g_historyAsked.push_back(text);
    ::PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(g_historyButton), 0);
}

// The history dialog, answered from a timer while it runs modally: the rows
// of g_checkRows are checked and Open pressed.
std::vector<int> g_checkRows;

// The dialog is recognised by its list control, not by its title. Returning FALSE ends the
// enumeration at the first match; without a match the caller's handle stays null.
BOOL CALLBACK FindHistoryDialog(HWND window, LPARAM found) {
    if (!::GetDlgItem(window, CLoadHistoryDialog::kList))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Runs on every tick until the dialog exists. SetTimer without a window picks the timer's id
// itself, so the id passed in here is the one to kill.
void CALLBACK CheckAndOpen(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindHistoryDialog, reinterpret_cast<LPARAM>(&dialog));
    // The dialog is not up yet: the timer keeps running and the next tick looks again.
    if (!dialog)
        return;
    ::KillTimer(nullptr, timer);
    HWND list = ::GetDlgItem(dialog, CLoadHistoryDialog::kList);
    for (int row : g_checkRows)
        ListView_SetCheckState(list, row, TRUE);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(CLoadHistoryDialog::kOpen, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CLoadHistoryDialog::kOpen)));
}

// The program's messages, answered by AnswerHistoryQuestion while this lives.
struct AnsweredMessages {
    // Old tables are dropped first, so the texts come from the table named in the environment. A
    // fatal assertion cannot be used in a constructor, so the outcome is kept in loaded for the
    // test to assert.
    AnsweredMessages() {
        FreeMessageTables();
        loaded = AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()) == 0;
        SetMessageBoxObserver(&AnswerHistoryQuestion);
    }
    ~AnsweredMessages() {
        SetMessageBoxObserver(nullptr);
        ReleaseCurrentMessage();
        FreeMessageTables();
    }
    bool loaded = false;
};

struct MenuItem {
    UINT id;
    std::wstring text;
    UINT type;
};

// Reads the items by position, separators included. Buffer and structure are set up anew for each
// item because the call overwrites cch with the length of the text, and a separator must come out
// with an empty text, not its neighbour's.
std::vector<MenuItem> Items(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[MAX_PATH * 2] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = MAX_PATH * 2;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        items.push_back({info.wID, text, info.fType});
    }
    return items;
}

class CardFileHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.Open("PORTACD\\1.0", qn::misc::kStoreOpenCreate));
        list = std::make_unique<CRecentFileList>(store, 9);
        list->SelectKey(1);
        // These three items are the menu before any history is added, so the first history entry
        // is expected at index 3.
        menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, ID_はがきファイル開く, L"開く(&O)...");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, ID_ポルタカードの終了, L"ポルタカードの終了(&X)");
    }
    void TearDown() override { ::DestroyMenu(menu); }
    // The content does not matter to the history, only that the file exists. The temporary stream
    // is closed at the end of its statement, so the file is complete on return.
    std::filesystem::path MakeFile(const std::wstring& name) {
        const auto path = dir.path() / name;
        std::ofstream(path) << "card";
        return path;
    }
    // The path goes in as CP932, so names used here must be expressible in that code page. A
    // failed assertion leaves this helper only; the test goes on.
    void Remember(const std::filesystem::path& path) {
        ASSERT_TRUE(list->AddToRecentFiles(WideToCp932(path.wstring()).c_str(), 1));
    }

    // Members are destroyed in reverse order: the list goes before the store it was built on, and
    // the settings root goes last.
    SettingsTestRoot root;
    CProfileStore store;
    pctest::TempDir dir;
    std::unique_ptr<CRecentFileList> list;
    HMENU menu = nullptr;
};

// Two remembered files turn 3 items into 7: the three of the menu, two entries, a separator and
// the details command. The file remembered last takes the first place.
TEST_F(CardFileHistoryTest, MenuShowsTheEntriesOnceAndDropsThemWhenTheListEmpties) {
    UpdateCardHistoryMenu(menu, *list);
    EXPECT_EQ(Items(menu).size(), 3u);  // nothing remembered: the menu as it was

    Remember(MakeFile(L"三重県　伊勢の祖母へ.pco"));
    Remember(MakeFile(L"Tom & Jerry 年賀.pcu"));
    for (int round = 0; round < 2; ++round) {  // a second opening of the menu adds nothing
        UpdateCardHistoryMenu(menu, *list);
        const std::vector<MenuItem> items = Items(menu);
        ASSERT_EQ(items.size(), 7u) << round;
        EXPECT_EQ(items[3].id, static_cast<UINT>(ID_はがきファイル履歴1));
        EXPECT_TRUE(items[3].type & MFT_MENUBARBREAK);
        EXPECT_EQ(items[3].text.rfind(L"&1 ", 0), 0u) << WideToCp932(items[3].text);
        // A single & in a menu text marks the access key, so the one in the file name has to be
        // doubled to be seen.
        EXPECT_NE(items[3].text.find(L"Tom && Jerry 年賀.pcu"), std::wstring::npos);
        EXPECT_EQ(items[4].id, static_cast<UINT>(ID_はがきファイル履歴2));
        EXPECT_NE(items[4].text.find(L"三重県　伊勢の祖母へ.pco"), std::wstring::npos);
        EXPECT_TRUE(items[5].type & MFT_SEPARATOR);
        EXPECT_EQ(items[6].id, static_cast<UINT>(ID_はがき読込履歴詳細));
    }
    // The key is deleted behind the list's back; ReadList then brings the emptied store into the
    // list before the menu is updated again.
    store.DeleteKey(kRecentFileListKey);
    list->ReadList();
    UpdateCardHistoryMenu(menu, *list);
    const std::vector<MenuItem> items = Items(menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].id, static_cast<UINT>(ID_ポルタカードの終了));
}

// A location (an entry ending in "/") is listed as written, kept as given
// (not made a full path), and cut with "..." past 30 characters; a file
// beside it still shows its name.
TEST_F(CardFileHistoryTest, ALocationIsShownAsWrittenAndCutWhenLong) {
    Remember(MakeFile(L"年賀状 & 寒中見舞い.pco"));
    ASSERT_TRUE(list->AddToRecentFiles(std::wstring(L"http://www.example.jp/nenga/"), 1));
    ASSERT_TRUE(list->AddToRecentFiles(std::wstring(L"ftp://files.example.co.jp/年賀状/三重県/"), 1));
    UpdateCardHistoryMenu(menu, *list);
    const std::vector<MenuItem> items = Items(menu);
    ASSERT_EQ(items.size(), 8u);
    // The location has 34 characters. The 26 up to the slash after the host, one more and the
    // three dots make exactly 30; the http location below has 28 and stays whole.
    EXPECT_EQ(items[3].text, L"&1 ftp://files.example.co.jp/年...");
    EXPECT_EQ(items[4].text, L"&2 http://www.example.jp/nenga/");
    EXPECT_NE(items[5].text.find(L"年賀状 && 寒中見舞い.pco"), std::wstring::npos) << WideToCp932(items[5].text);
    EXPECT_EQ(list->PathAt(1), L"http://www.example.jp/nenga/");
}

// With fewer entries shown than kept, deleting one from the history dialog
// drops the hidden ones too, so that none comes back into view.
TEST_F(CardFileHistoryTest, ADeleteInTheHistoryDropsTheEntriesNotShown) {
    const wchar_t* names[] = {L"一.pco", L"二.pco", L"三.pco", L"四.pco", L"五.pco"};
    for (const wchar_t* name : names)
        Remember(MakeFile(name));
    ASSERT_TRUE(list->SetDisplayNum(3));
    CRecentBookEntries entries(*list, CRecentBookEntries::kCardList);
    std::vector<std::wstring> shown = entries.Entries();
    ASSERT_EQ(shown.size(), 3u);
    // The list is 五, 四, 三, 二, 一, of which the first three show. Removing index 1 takes out 四; if
    // the hidden entries stayed, 二 would move up into the third visible place.
    entries.Remove(1);
    shown = entries.Entries();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::filesystem::path(shown[0]).filename(), L"五.pco");
    EXPECT_EQ(std::filesystem::path(shown[1]).filename(), L"三.pco");
    // Read back from the store, so the check covers what was saved and not just the list in
    // memory.
    list->ReadList();
    for (int i = 2; i < list->GetSize(); ++i)
        EXPECT_EQ(list->PathAt(i), L"") << i;
}

TEST_F(CardFileHistoryTest, EntryOpensItsFileAndAMissingOneIsRemovedOnYes) {
    const AnsweredMessages messages;
    ASSERT_TRUE(messages.loaded);
    const auto kept = MakeFile(L"寒中見舞い　髙橋様.pco");
    const auto gone = MakeFile(L"暑中見舞い　ﾊﾞｰﾍﾞｷｭｰ.pcu");
    Remember(kept);
    Remember(gone);
    std::vector<std::wstring> opened;
    const auto open = [&](const std::wstring& path) {
        opened.push_back(path);
        return true;
    };
    // Positions count from 1 and the newest comes first: gone is 1 and kept is 2.
    EXPECT_TRUE(OpenCardFromHistory(*list, 2, open));
    EXPECT_EQ(opened, std::vector<std::wstring>{kept.wstring()});
    EXPECT_TRUE(g_historyAsked.empty());

    std::filesystem::remove(gone);
    struct Row {
        int button;
        int entriesLeft;
    };
    // The second button comes first and leaves both entries, so the same entry can be asked about
    // again; the first button then removes it and one is left.
    for (const Row& row : {Row{IDC_QX_MSG_BUTTON1 + 1, 2}, Row{IDC_QX_MSG_BUTTON1, 1}}) {
        g_historyAsked.clear();
        g_historyButton = row.button;
        EXPECT_FALSE(OpenCardFromHistory(*list, 1, open));
        ASSERT_EQ(g_historyAsked.size(), 1u);
        EXPECT_NE(g_historyAsked[0].find(WideToCp932(gone.wstring())), std::string::npos);
        list->ReadList();
        int left = 0;
        for (int i = 0; i < list->GetSize(); ++i)
            left += (*list)[i].IsEmpty() ? 0 : 1;
        EXPECT_EQ(left, row.entriesLeft) << row.button;
    }
    EXPECT_EQ(Cp932ToWide((*list)[0].GetString()), kept.wstring());
    EXPECT_EQ(opened.size(), 1u);  // the missing file was never handed on
    EXPECT_FALSE(OpenCardFromHistory(*list, 5, open));  // an empty entry does nothing
    EXPECT_FALSE(OpenCardFromHistory(*list, 0, open));
}

// 履歴詳細: every checked card is opened in the list's order; a file gone
// since is asked about and only that entry leaves the list.
TEST_F(CardFileHistoryTest, DetailsOpenEveryCheckedCardAndDropAMissingOne) {
    const AnsweredMessages messages;
    ASSERT_TRUE(messages.loaded);
    const auto oldest = MakeFile(L"喪中　三重県の伯父へ.pco");
    const auto gone = MakeFile(L"暑中見舞い　髙橋家.pcu");
    const auto newest = MakeFile(L"年賀状2027（家族）.pco");
    Remember(oldest);
    Remember(gone);
    Remember(newest);  // the list: newest, gone, oldest
    std::filesystem::remove(gone);
    std::vector<std::wstring> opened;
    // Each open puts its file at the top, as the program's open does.
    const auto open = [&](const std::wstring& path) {
        opened.push_back(path);
        // Reorders the list while the checked cards are still being worked through. Once gone is
        // removed, row 2 is empty, so looking up the rows again by position would miss oldest.
        Remember(path);
        return true;
    };
    g_historyAsked.clear();
    g_historyButton = IDC_QX_MSG_BUTTON1;
    // The timer has to be started before RunCardHistory, which does not return until the dialog is
    // closed.
    g_checkRows = {0, 1, 2};
    ::SetTimer(nullptr, 0, 100, &CheckAndOpen);
    // Three rows are checked and one file is gone, which leaves two cards opened.
    EXPECT_EQ(RunCardHistory(*list, nullptr, open), 2);
    EXPECT_EQ(opened, (std::vector<std::wstring>{newest.wstring(), oldest.wstring()}));
    ASSERT_EQ(g_historyAsked.size(), 1u);
    EXPECT_NE(g_historyAsked[0].find(WideToCp932(gone.wstring())), std::string::npos);
    list->SelectKey(1);
    list->ReadList();
    std::vector<std::wstring> left;
    for (int i = 0; i < list->GetSize(); ++i)
        if (!(*list)[i].IsEmpty())
            left.push_back(Cp932ToWide((*list)[i].GetString()));
    // Opening oldest last moved it above newest, and gone has left the list.
    EXPECT_EQ(left, (std::vector<std::wstring>{oldest.wstring(), newest.wstring()}));
}

}  // namespace
