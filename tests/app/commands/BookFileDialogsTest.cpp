// The address-book file commands' dialogs, opened modeless and worked as a
// user would: the switch's choices and recent books, the search's places,
// its progress and stop, the result list, the save details with the stored
// password's placeholder, and the load history's open and delete.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/dialogs/FieldMappingDlg.h"
#include "address/dialogs/NameEntryDlg.h"
#include "address/io/FieldMappingStore.h"
#include "address/dialogs/JoinOptionsDlg.h"
#include "address/dialogs/AddrInfoConvertDlg.h"
#include "address/dialogs/OldBookConversion.h"
#include "address/dialogs/SendRecvInfoConvertDlg.h"
#include "address/dialogs/WindowRectProfile.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "address/dialogs/AddrBookSwitchDlg.h"
#include "address/dialogs/AddrFileSearchDlg.h"
#include "address/dialogs/AddrFileSearchProgressDlg.h"
#include "address/dialogs/AddrFileSearchResultDlg.h"
#include "address/dialogs/AddrSaveDetailDlg.h"
#include "address/dialogs/ListViewRows.h"
#include "address/dialogs/LoadHistoryDialog.h"
#include "address/dialogs/PathListBox.h"
#include "app/commands/AddressFileDialogs.h"
#include "app/commands/RecentBooks.h"
#include "commands/CommandIds.h"
#include "TestText.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"

namespace {

// The empty entry in the middle is deliberate: the switch dialog has to leave it out, so list row
// 1 is the third entry here.
const std::vector<std::wstring> kRecent = {L"C:\\Users\\髙橋\\Documents\\家族 住所録.qnr", L"",
                                           L"D:\\𠮷田\\三重県四日市市 ﾊﾝｶｸ.qnr"};

// Creates the dialog modeless from its class's own template, so the test keeps control while it is
// open. Pumping lets the messages posted during creation be handled before anything is checked.
template <typename Dialog>
void Open(Dialog& dialog) {
    ASSERT_TRUE(dialog.Create(Dialog::kTemplateId));
    dialog.ShowWindow(SW_SHOW);
    pctest::PumpPending();
}

void Press(CFwDialog& dialog, int id) {
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
    // The command was sent, so its handler has already returned; pumping handles what that handler
    // posted. No real click takes place: a check box or radio button keeps its state, and a
    // disabled button would answer too, so tests set and check those separately.
    pctest::PumpPending();
}

bool Enabled(CFwDialog& dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }
bool Checked(CFwDialog& dialog, int id) { return ::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED; }

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

std::vector<std::wstring> ListRows(HWND list) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
        rows.push_back(ListCellText(list, i, 0));
    return rows;
}

// Each file dialog of the address-book and sender commands names its own
// help topic on its window (what F1 in it opens).
TEST(AddressFileDialogs, EachDialogNamesItsOwnHelpTopic) {
    SettingsTestRoot settings;
    AddrOpenChoice open;
    AddrSaveChoice save;
    std::wstring path;
    int codePage = 0;
    // The title finds the window and run opens it. The flags change both: the open dialog has one
    // title and topic for reading and another for appending, and the sender dialog has one pair
    // for taking in and one for writing.
    const struct {
        const wchar_t* title;
        std::function<void()> run;
        DWORD topic;
    } cases[] = {
        {L"読込", [&] { EXPECT_EQ(RunAddrFileOpenDialog(nullptr, false, open), 2); }, 10187},
        {L"追加読込", [&] { EXPECT_EQ(RunAddrFileOpenDialog(nullptr, true, open), 2); }, 10193},
        {L"名前を付けて保存", [&] { EXPECT_EQ(RunAddrFileSaveDialog(nullptr, save), 2); }, 10195},
        {L"他形式で保存", [&] { EXPECT_EQ(RunAddrExportDialog(nullptr, path, codePage), 2); }, 10197},
        {L"差出人情報の取り込み", [&] { EXPECT_EQ(RunSenderFileDialog(nullptr, false, path), 2); }, 11312},
        {L"差出人情報の出力", [&] { EXPECT_EQ(RunSenderFileDialog(nullptr, true, path), 2); }, 11313},
    };
    // Each run expects 2, the cancel result, so the dialog is closed without a choice and none of
    // the out parameters is used afterwards.
    for (const auto& c : cases)
        EXPECT_EQ(pctest::ContextHelpIdOfDialogShownBy(c.title, c.run), c.topic) << c.topic;
}

TEST(BookSwitchDialog, WithoutRecentBooksTheHistoryChoiceIsOff) {
    CAddrBookSwitchDlg dialog({});
    Open(dialog);
    EXPECT_TRUE(Checked(dialog, CAddrBookSwitchDlg::kNew));
    EXPECT_FALSE(Enabled(dialog, CAddrBookSwitchDlg::kHistory));
    EXPECT_FALSE(Enabled(dialog, CAddrBookSwitchDlg::kHistoryList));
    Press(dialog, IDOK);
    // The new book is marked when the dialog opens, so OK without touching anything must give that
    // choice.
    EXPECT_EQ(dialog.choice, CAddrBookSwitchDlg::kChoiceNew);
    dialog.DestroyWindow();
}

TEST(BookSwitchDialog, ARecentBookIsChosenFromTheList) {
    CAddrBookSwitchDlg dialog(kRecent);
    Open(dialog);
    HWND list = ::GetDlgItem(dialog.m_hWnd, CAddrBookSwitchDlg::kHistoryList);
    // Three entries give two rows, since the empty one is skipped.
    EXPECT_EQ(ListRows(list), (std::vector<std::wstring>{kRecent[0], kRecent[2]}));
    EXPECT_EQ(SelectedRow(list), 0);
    // The column is as wide as the widest path: a path longer than the list
    // scrolls sideways instead of being cut.
    for (const std::wstring& path : kRecent)
        EXPECT_GE(ListView_GetColumnWidth(list, 0),
                  static_cast<int>(::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(path.c_str()))));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile2-switch");
    // No radio button is pressed from here on. Moving into the list has to move the mark from kNew
    // to kHistory by itself.
    SelectRow(list, 1);
    ::SetFocus(list);
    pctest::PumpPending();
    EXPECT_TRUE(Checked(dialog, CAddrBookSwitchDlg::kHistory));
    EXPECT_FALSE(Checked(dialog, CAddrBookSwitchDlg::kNew));
    Press(dialog, IDOK);
    EXPECT_EQ(dialog.choice, CAddrBookSwitchDlg::kChoiceHistory);
    // Row 1 of the list is entry 2 of kRecent. An implementation that used the row number as an
    // index into the given entries would return the empty one.
    EXPECT_EQ(dialog.path, kRecent[2]);
    dialog.DestroyWindow();
}

TEST(BookSwitchDialog, TheOtherChoicesCarryNoPath) {
    for (int radio : {CAddrBookSwitchDlg::kFolder, CAddrBookSwitchDlg::kSearch}) {
        CAddrBookSwitchDlg dialog(kRecent);
        Open(dialog);
        ::CheckRadioButton(dialog.m_hWnd, CAddrBookSwitchDlg::kNew, CAddrBookSwitchDlg::kSearch, radio);
        Press(dialog, IDOK);
        // The choice is the button's distance from kNew, so the four ids have to follow each other
        // without a gap; CheckRadioButton above needs the same.
        EXPECT_EQ(dialog.choice, radio - CAddrBookSwitchDlg::kNew);
        // A recent book is selected in the list from the start, but it must not leak into a choice
        // that does not use it.
        EXPECT_TRUE(dialog.path.empty());
        dialog.DestroyWindow();
    }
}

// The search dialog with a searcher that stands for the folder walk.
struct SearchRun {
    // The first four of these are filled by the searcher while it runs, except stop, which the
    // test sets beforehand together with found to steer it.
    std::vector<std::vector<std::wstring>> roots;
    // Starts as true, the value the test does not want, so a searcher that never ran cannot pass
    // as a disabled parent.
    bool parentEnabled = true;
    std::wstring progressText;
    bool stop = false;
    std::vector<std::wstring> found;
};

TEST(BookSearchDialog, OneDriveIsSearchedUnderTheProgressWindow) {
    SearchRun run;
    run.found = {L"C:\\Users\\髙橋\\家族.qnr"};
    // The searcher needs the dialog that owns it, which does not exist yet while the lambda is
    // made. The pointer is set after construction, and the searcher is first called on OK.
    CAddrFileSearchDlg* self = nullptr;
    auto dialog = std::make_unique<CAddrFileSearchDlg>(
        [&run, &self](const std::vector<std::wstring>& roots, IFileSearchProgress& progress) {
            run.roots.push_back(roots);
            run.parentEnabled = ::IsWindowEnabled(self->m_hWnd) != FALSE;
            progress.ShowFolder(L"C:\\Users\\髙橋\\");
            // The interface does not give the window, so it is reached through its real type. A
            // progress object of another class would end the test with an exception.
            auto& window = dynamic_cast<CAddrFileSearchProgressDlg&>(progress);
            run.progressText = ItemText(window.m_hWnd, CAddrFileSearchProgressDlg::kFolderText);
            pctest::SaveScreenshot(pctest::CaptureClient(window.m_hWnd), "bookfile2-search-progress");
            // Posted and not sent, so the cancel waits in the queue like a user's click and is
            // noticed when PumpMessages runs in the return statement.
            if (run.stop)
                ::PostMessageW(window.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            // PumpMessages returning true means stop, and a stopped search hands back nothing;
            // otherwise the scripted books are returned.
            return progress.PumpMessages() ? std::vector<std::wstring>{} : run.found;
        });
    self = dialog.get();
    Open(*dialog);
    HWND combo = ::GetDlgItem(dialog->m_hWnd, CAddrFileSearchDlg::kPlaceCombo);
    wchar_t first[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"すべてのドライブ");
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    // CB_FINDSTRING compares beginnings and -1 searches from the first entry, so the drive is
    // found whatever its label is.
    const LRESULT drive = ::SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(L"C: ["));
    ASSERT_NE(drive, CB_ERR);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog->m_hWnd), "bookfile2-search");
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(drive), 0);

    // 中止 keeps the dialog open with nothing found.
    run.stop = true;
    Press(*dialog, IDOK);
    EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd));
    EXPECT_TRUE(dialog->Found().empty());
    // The parent was disabled while the search ran and must be usable again after a stop, or the
    // user could not try once more.
    EXPECT_TRUE(::IsWindowEnabled(dialog->m_hWnd));

    run.stop = false;
    Press(*dialog, IDOK);
    // Two presses of OK, two searches. The second one is looked at below, because it ran to its
    // end.
    ASSERT_EQ(run.roots.size(), 2u);
    // The combo shows letter and label, but the searcher must receive a plain root path.
    EXPECT_EQ(run.roots[1], std::vector<std::wstring>{L"C:\\"});
    EXPECT_FALSE(run.parentEnabled);
    EXPECT_EQ(run.progressText, L"C:\\Users\\髙橋\\");
    EXPECT_EQ(dialog->Found(), run.found);
    // A search that found something closes the dialog, where the stopped one left it open.
    EXPECT_FALSE(::IsWindowVisible(dialog->m_hWnd));
    dialog->DestroyWindow();
}

TEST(BookSearchDialog, DrivesAreNamedByLetterAndLabel) {
    // Drives count from 0 for A, so 2 is C.
    const std::wstring entry = CAddrFileSearchDlg::DriveEntry(2);
    // Five characters in front and two at the end, so 7 is the least length at which the two parts
    // do not overlap. It also keeps the subtraction below from going under zero.
    ASSERT_GE(entry.size(), 7u);
    EXPECT_EQ(entry.substr(0, 5), L"C: [ ");
    EXPECT_EQ(entry.substr(entry.size() - 2), L" ]");
}

TEST(BookSearchResultDialog, TheChosenFileIsHandedBackAndTheListGrowsWithTheWindow) {
    SettingsTestRoot root;  // no size of an earlier run
    const std::vector<std::wstring> found = {L"C:\\Users\\髙橋\\家族.qnr", L"C:\\Users\\𠮷田\\三重県.qnr"};
    CAddrFileSearchResultDlg dialog(found);
    Open(dialog);
    HWND list = ::GetDlgItem(dialog.m_hWnd, CAddrFileSearchResultDlg::kResultList);
    EXPECT_EQ(ListRows(list), found);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile2-search-result");
    // The list's size is taken before and after the window grows, so the check holds whatever size
    // the template gives it.
    RECT before{}, window{}, after{};
    ::GetWindowRect(list, &before);
    ::GetWindowRect(dialog.m_hWnd, &window);
    ::SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 50,
                   SWP_NOMOVE | SWP_NOZORDER);
    pctest::PumpPending();
    ::GetWindowRect(list, &after);
    // All of the 100 and 50 pixels must go to the list; the buttons only move.
    EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 50);
    SelectRow(list, 1);
    Press(dialog, IDOK);
    // The second row is chosen, not the first, so a dialog that returned its default selection
    // would fail.
    EXPECT_EQ(dialog.path, found[1]);
    dialog.DestroyWindow();
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // The outer size with frame and title, the same measure that SetWindowPos takes, so the two
    // can be compared directly.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// A size as the profile would hold it after a window of that size closed.
void StoreSize(WORD profileId, CWindowRectProfile::Order order, SIZE size) {
    // A bare popup window of the wanted size takes the dialog's place. The profile reads the
    // rectangle from the window, so it must be stored before the window is destroyed.
    CFwWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "size", WS_POPUP, 10, 20, size.cx, size.cy, nullptr, 0));
    // The two dialogs store their edges in different orders, so the order must be the one the
    // dialog itself uses; otherwise it would read back a different rectangle.
    CWindowRectProfile profile(profileId, order);
    EXPECT_TRUE(profile.Store(window.m_hWnd));
    window.DestroyWindow();
}

// The two resizable dialogs of the book files open at the size they were
// closed at: never smaller than they were made, never larger than the screen.
TEST(ResizableBookDialogs, OpenAtTheSizeTheyWereClosedAtWithinTheScreen) {
    SettingsTestRoot root;
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"名簿.csv";
    std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF" << "\xE9\xAB\x99\xE6\xA9\x8B,\xE4\xB8\x89\xE9\x87\x8D\r\n";  // 髙橋,三重
    // The mapping dialog shows the columns of the file the engine has read, so a file must be
    // loaded before that dialog is created. It stays loaded until ADL_CancelOrder at the end.
    ASSERT_EQ(ADL_ReadCsv(csv.c_str()), 0);
    // What differs between the two dialogs, so that one loop can test both. make returns the
    // common base, which is why the template is kept beside it.
    struct Kind {
        const char* what;
        WORD profile;
        CWindowRectProfile::Order order;
        std::function<std::unique_ptr<CQxDialog>()> make;
        UINT templateId;
    } kinds[] = {
        {"search result", CAddrFileSearchResultDlg::kProfileId, CWindowRectProfile::Order::LeftTopRightBottom,
         [] { return std::make_unique<CAddrFileSearchResultDlg>(std::vector<std::wstring>{L"C:\\髙橋\\家族.qnr"}); },
         CAddrFileSearchResultDlg::kTemplateId},
        {"column mapping", CFieldMappingDlg::kProfileId, CWindowRectProfile::Order::LeftRightTopBottom,
         [] { return std::make_unique<CFieldMappingDlg>(L"名簿.csv", std::vector<std::wstring>{L"氏名", L"住所1"}, 1); },
         CFieldMappingDlg::kTemplateId},
    };
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area, which leaves out the taskbar, is the limit a stored size is cut to.
    const SIZE screen{monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
    for (const Kind& kind : kinds) {
        // Opened and closed at the size it was made, then grown by the user.
        auto dialog = kind.make();
        ASSERT_TRUE(dialog->Create(kind.templateId)) << kind.what;
        const SIZE made = WindowSize(dialog->m_hWnd);
        // Added to both sides so that the size differs from the template's in width and height;
        // destroying the window is what stores it.
        const SIZE grown{made.cx + 120, made.cy + 64};
        ::SetWindowPos(dialog->m_hWnd, nullptr, 0, 0, grown.cx, grown.cy, SWP_NOMOVE | SWP_NOZORDER);
        dialog->DestroyWindow();
        const struct {
            const char* stored;
            SIZE size;  // {0, 0}: what the dialog left
            SIZE expected;
        } cases[] = {
            {"as closed", {0, 0}, grown},
            {"smaller than made", {made.cx / 2, made.cy / 3}, made},
            {"larger than the screen", {screen.cx + 400, screen.cy + 300}, screen},
        };
        for (const auto& c : cases) {
            // A width of 0 marks the case that keeps the size already stored.
            if (c.size.cx)
                StoreSize(kind.profile, kind.order, c.size);
            auto again = kind.make();
            ASSERT_TRUE(again->Create(kind.templateId)) << kind.what;
            const SIZE opened = WindowSize(again->m_hWnd);
            EXPECT_EQ(opened.cx, c.expected.cx) << kind.what << ", " << c.stored;
            EXPECT_EQ(opened.cy, c.expected.cy) << kind.what << ", " << c.stored;
            // The buttons keep their place at the bottom right corner.
            RECT client{}, ok{};
            ::GetClientRect(again->m_hWnd, &client);
            ::GetWindowRect(::GetDlgItem(again->m_hWnd, IDCANCEL), &ok);
            ::MapWindowPoints(nullptr, again->m_hWnd, reinterpret_cast<POINT*>(&ok), 2);
            // The rectangle measured is that of the IDCANCEL button, turned into client
            // coordinates. It must begin in the right half, end inside the window, and have its
            // lower edge within 40 pixels of the bottom.
            EXPECT_GT(ok.left, client.right / 2) << kind.what << ", " << c.stored;
            EXPECT_LE(ok.right, client.right) << kind.what << ", " << c.stored;
            EXPECT_LE(ok.bottom, client.bottom) << kind.what << ", " << c.stored;
            EXPECT_GT(ok.bottom, client.bottom - 40) << kind.what << ", " << c.stored;
            if (kind.profile == CFieldMappingDlg::kProfileId && !c.size.cx) {
                // The dialogs in this test are created without being shown, so this one has to be
                // made visible and painted before its picture is taken.
                again->ShowWindow(SW_SHOW);
                pctest::PumpPending();
                pctest::SaveScreenshot(pctest::CaptureClient(again->m_hWnd), "bookfile2-mapping-grown");
            }
            again->DestroyWindow();
        }
    }
    // The CSV was read but never imported, so its pending reading is dropped before the book and
    // the engine are closed.
    ADL_CancelOrder();
    ADL_TermJyusyo();
    ADL_AppTerm();
}

bool GapChecked(CJoinOptionsDlg& dialog, int gap) {
    return ListView_GetCheckState(::GetDlgItem(dialog.m_hWnd, CJoinOptionsDlg::kGapList), gap) != FALSE;
}

void SetGap(CJoinOptionsDlg& dialog, int gap, bool on) {
    ListView_SetCheckState(::GetDlgItem(dialog.m_hWnd, CJoinOptionsDlg::kGapList), gap, on);
    // The check is set in the list itself, and pumping lets the dialog bring its two buttons up to
    // date before they are looked at.
    pctest::PumpPending();
}

TEST(JoinOptionsDialog, TheSwitchesFollowTheButtonsAndOnlyOkHandsThemBack) {
    using Gaps = CJoinOptionsDlg::Gaps;
    // There is one switch for each gap, and the up to six columns of an item have five gaps
    // between them.
    const Gaps all{true, true, true, true, true}, none{}, mixed{true, false, true, false, true};
    // A button is off when it would change nothing: with all five set "all on" is disabled, with
    // none set "all off" is, and with a mixture both are enabled. In the cancelled case the
    // buttons already show the cleared state, yet the given switches must come back.
    const struct {
        const char* what;
        Gaps given;
        int press;   // 0, or a button pressed first
        int clear;   // -1, or a switch cleared by hand
        int end;     // IDOK or IDCANCEL
        Gaps back;
        bool allOn, allOff;  // enabled before the end
    } cases[] = {
        {"a fresh item, kept", all, 0, -1, IDOK, all, false, true},
        {"one cleared by hand", all, 0, 2, IDOK, {true, true, false, true, true}, true, true},
        {"all off, then cancelled", mixed, CJoinOptionsDlg::kAllOff, -1, IDCANCEL, mixed, true, false},
        {"all off", mixed, CJoinOptionsDlg::kAllOff, -1, IDOK, none, true, false},
        {"all on", none, CJoinOptionsDlg::kAllOn, -1, IDOK, all, false, true},
        {"mixed, kept", mixed, 0, -1, IDOK, mixed, true, true},
    };
    for (const auto& c : cases) {
        CJoinOptionsDlg dialog(L"氏名", c.given);
        Open(dialog);
        for (int gap = 0; gap < CJoinOptionsDlg::kGaps; ++gap)
            EXPECT_EQ(GapChecked(dialog, gap), c.given[static_cast<size_t>(gap)]) << c.what << " " << gap;
        // The button is pressed before a switch is cleared by hand, and both before the enabled
        // states are read; those belong to the state just before the end.
        if (c.press)
            Press(dialog, c.press);
        if (c.clear >= 0)
            SetGap(dialog, c.clear, false);
        EXPECT_EQ(Enabled(dialog, CJoinOptionsDlg::kAllOn), c.allOn) << c.what;
        EXPECT_EQ(Enabled(dialog, CJoinOptionsDlg::kAllOff), c.allOff) << c.what;
        if (c.clear >= 0)
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile2-join-options");
        Press(dialog, c.end);
        // After OK these are the switches on screen, after Cancel the ones the dialog was given.
        EXPECT_EQ(dialog.GetGaps(), c.back) << c.what;
        dialog.DestroyWindow();
    }
}

// The mapping's join options are answered as a user would: the switches
// named are cleared and OK pressed.
class MappingWithJoins : public CFieldMappingDlg {
public:
    using CFieldMappingDlg::CFieldMappingDlg;
    // The gaps to switch off, counted from 0. The test sets them before it presses the join
    // button.
    std::vector<int> clear;
    std::vector<std::wstring> asked;  // the item of each opening

protected:
    // The mapping calls this to show the join options. Here they are opened modeless, answered and
    // closed inside the call, so no modal loop waits for a user, and the result is returned as a
    // modal run would return it.
    INT_PTR RunJoinOptions(CJoinOptionsDlg& dialog) override {
        if (!dialog.Create(CJoinOptionsDlg::kTemplateId, this))
            return IDCANCEL;
        wchar_t name[64] = {};
        // Looks for the first child with control id 0 that has a text, which is where the dialog
        // shows the item's name. Without a match the name stays empty and the check on asked
        // fails.
        for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::GetDlgCtrlID(child) == 0 && ::GetWindowTextW(child, name, 64) > 0)
                break;
        asked.push_back(name);
        for (int gap : clear)
            SetGap(dialog, gap, false);
        // OK has to be pressed while the window exists, because the switches are read from its
        // list. The object keeps them after the window is gone.
        Press(dialog, IDOK);
        dialog.DestroyWindow();
        return IDOK;
    }
};

// Text items take up to six columns joined, with a space or not between
// them; a date takes one column.
TEST(ColumnMappingDialog, TextItemsJoinColumnsAndADateTakesOne) {
    SettingsTestRoot root;
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"会員名簿.csv";
    // 髙橋,一郎,ﾀｶﾊｼ,1975/04/01 and 𠮷田,美咲,ﾖｼﾀﾞ,1980/12/24 in UTF-8.
    std::ofstream(csv, std::ios::binary)
        << "\xEF\xBB\xBF\xE9\xAB\x99\xE6\xA9\x8B,\xE4\xB8\x80\xE9\x83\x8E,\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x8A\xEF\xBD\xBC,1975/04/01\r\n"
        << "\xF0\xA0\xAE\xB7\xE7\x94\xB0,\xE7\xBE\x8E\xE5\x92\xB2,\xEF\xBE\x96\xEF\xBD\xBC\xEF\xBE\x80\xEF\xBE\x9E,1980/12/24\r\n";
    ASSERT_EQ(ADL_ReadCsv(csv.c_str()), 0);
    // The last argument is the number of rows in the file, here two without a heading.
    MappingWithJoins dialog(L"会員名簿.csv", {L"氏名", L"誕生日"}, 2);
    // Runs parallel to the item names: 氏名 may join columns and 誕生日 may not.
    dialog.joinable = {true, false};
    Open(dialog);
    HWND items = ::GetDlgItem(dialog.m_hWnd, CFieldMappingDlg::kItemList);
    HWND columns = ::GetDlgItem(dialog.m_hWnd, CFieldMappingDlg::kColumnList);
    // Selects one item and one file column, as two clicks would. The old selection is cleared for
    // all rows first (-1), so exactly one item is selected when the buttons are updated.
    const auto focus = [&](int row, int column) {
        ListView_SetItemState(items, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(items, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SelectRow(columns, column);
        pctest::PumpPending();
    };
    const auto assignLabel = [&] { return ItemText(dialog.m_hWnd, CFieldMappingDlg::kAssign); };

    focus(0, 0);
    // The button says 指定 while the item has no column and 追加 once a further one would be joined to
    // it, as the next step shows.
    EXPECT_EQ(assignLabel(), L"＜ 指定(&S)");
    Press(dialog, CFieldMappingDlg::kAssign);  // 髙橋 → 割付1 of 氏名
    focus(0, 1);
    EXPECT_EQ(assignLabel(), L"＜ 追加(&S)");
    EXPECT_TRUE(Enabled(dialog, CFieldMappingDlg::kAssign));
    EXPECT_TRUE(Enabled(dialog, CFieldMappingDlg::kJoinOptions));
    Press(dialog, CFieldMappingDlg::kAssign);  // 一郎 → 割付2
    // List column 2 is the item's second place. The text gives the file column's number and its
    // content in the first row, so 02 is the second column.
    EXPECT_EQ(ListCellText(items, 0, 2), L"02 一郎");

    focus(1, 3);
    EXPECT_FALSE(Enabled(dialog, CFieldMappingDlg::kJoinOptions)) << "a date is not joined";
    Press(dialog, CFieldMappingDlg::kAssign);  // 1975/04/01 → 誕生日
    // Column 2 is still free, so the button is disabled because the date is full and not because
    // the column is taken.
    focus(1, 2);
    EXPECT_EQ(assignLabel(), L"＜ 指定(&S)");
    EXPECT_FALSE(Enabled(dialog, CFieldMappingDlg::kAssign)) << "the date has its column";
    EXPECT_TRUE(Enabled(dialog, CFieldMappingDlg::kRemove));

    // Back to the name, since the join options belong to the selected item. The file column
    // selected with it has no part in this.
    focus(0, 2);
    // Gap 0 lies between the first and the second column of the item.
    dialog.clear = {0};  // no space between 髙橋 and 一郎
    Press(dialog, CFieldMappingDlg::kJoinOptions);
    EXPECT_EQ(dialog.asked, std::vector<std::wstring>{L"氏名"});
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile2-mapping-joined");
    Press(dialog, IDOK);
    // There is one entry for each file column, in the file's order, whether it was assigned or
    // not.
    ASSERT_EQ(dialog.columns.size(), 4u);
    EXPECT_EQ(dialog.columns[0].target, 1);
    EXPECT_EQ(dialog.columns[0].slot, 1);
    // A gap is kept with the column in front of it, so switching off gap 0 clears the flag of the
    // first column. The second column keeps its space, although nothing follows it here.
    EXPECT_FALSE(dialog.columns[0].spaceAfter) << "the gap switched off";
    EXPECT_EQ(dialog.columns[1].slot, 2);
    EXPECT_TRUE(dialog.columns[1].spaceAfter);
    // The reading was never assigned, and target 0 says so; the others count the items from 1.
    EXPECT_EQ(dialog.columns[2].target, 0);
    EXPECT_EQ(dialog.columns[3].target, 2);
    dialog.DestroyWindow();
    ADL_CancelOrder();
    ADL_TermJyusyo();
    ADL_AppTerm();
}

// The mapping's format names are typed as a user would: each name in turn
// into the entry, OK pressed; a name the entry refuses counts as cancelled.
class MappingWithFormats : public CFieldMappingDlg {
public:
    using CFieldMappingDlg::CFieldMappingDlg;
    // The names still to be entered, first one next. An empty list makes the entry count as
    // cancelled without opening it.
    std::vector<std::wstring> typed;

protected:
    INT_PTR RunFormatName(CNameEntryDlg& entry) override {
        if (typed.empty())
            return IDCANCEL;
        // An expectation with a check by hand after it, because the assertion that would leave the
        // function cannot be used in one that returns a value.
        EXPECT_TRUE(entry.Create(CNameEntryDlg::kFormatTemplate, this)) << "the name entry opens";
        if (!entry.m_hWnd)
            return IDCANCEL;
        ::SetDlgItemTextW(entry.m_hWnd, CNameEntryDlg::kNameEdit, typed.front().c_str());
        // Removed before OK is pressed, so a refused name is not offered again at the next
        // opening.
        typed.erase(typed.begin());
        ::ShowWindow(entry.m_hWnd, SW_SHOWNA);
        Press(entry, IDOK);
        // A modeless entry hides itself when it takes the name and stays visible when it refuses
        // it. That is why it is shown before OK is pressed; a window never shown would look
        // accepted.
        const bool accepted = !::IsWindowVisible(entry.m_hWnd);
        entry.DestroyWindow();
        return accepted ? IDOK : IDCANCEL;
    }
};

// The texts of the boxes answered so far, oldest first. It is shared by the tests, so each clears
// it before it counts.
std::vector<std::wstring> g_answeredBoxes;
// Notes the text of a message box and presses its first button, so that a box opened in the middle
// of a command does not wait for a user. The press is posted, and the box's own message loop picks
// it up.
void AnswerFirstButton(HWND box, const MessageBoxData& data) {
    std::wstring text;
    // The lines are stored in code page 932 and are joined without a break, so a search finds its
    // words within one line.
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_answeredBoxes.push_back(text);
    ::PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);  // OK, or はい
}

// The item id whose display name is name in the open book.
int MappingItemId(std::u16string_view name) {
    CSprData names;
    ADL_GetMandataRow(2, 20, names);
    // Tries the ids from 1 up and returns the first whose name matches; ids without a name are
    // passed over. 0 means no item has that name.
    for (int id = 1; id <= 255; ++id)
        if (const CSprData* value = names.Find(id); value && !value->IsNil() && value->ToText().View() == name)
            return id;
    return 0;
}

void ChooseFormat(CFwDialog& dialog, int index) {
    // Setting the selection by message does not notify the dialog, so the notification a user's
    // choice would cause is sent by hand below.
    HWND combo = ::GetDlgItem(dialog.m_hWnd, CFieldMappingDlg::kFormats);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(CFieldMappingDlg::kFormats, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(combo));
    pctest::PumpPending();
}

std::vector<std::wstring> FormatChoices(CFwDialog& dialog) {
    HWND combo = ::GetDlgItem(dialog.m_hWnd, CFieldMappingDlg::kFormats);
    std::vector<std::wstring> names;
    for (int i = 0; i < static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
        wchar_t name[64] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        names.push_back(name);
    }
    return names;
}

// Whether the column list draws line k in the grey text colour (asked as
// the list asks its dialog while it paints).
bool MappingLineGreyed(CFwDialog& dialog, int k) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = ::GetDlgItem(dialog.m_hWnd, CFieldMappingDlg::kColumnList);
    draw.nmcd.hdr.idFrom = CFieldMappingDlg::kColumnList;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(k);
    // A colour picked to differ from the grey text. If the dialog leaves the line alone it is
    // still there after the message, and the comparison gives false.
    draw.clrText = RGB(1, 2, 3);
    ::SendMessageW(dialog.m_hWnd, WM_NOTIFY, CFieldMappingDlg::kColumnList, reinterpret_cast<LPARAM>(&draw));
    return draw.clrText == ::GetSysColor(COLOR_GRAYTEXT);
}

// The file's headings place its columns as the dialog opens; a format keeps
// an assignment by name, comes back when chosen, and goes after its
// question; OK with the first row skipped learns its headings.
TEST(ColumnMappingDialog, HeadingsAssignOnOpenAndFormatsKeepAnAssignment) {
    SettingsTestRoot root;
    FreeMessageTables();
    // The real message texts are needed because the boxes are checked by their wording; the
    // table's path comes from the environment.
    AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
    // Has to be in place before the first command that opens a box, and is taken away again at the
    // end because it applies to the whole program.
    SetMessageBoxObserver(&AnswerFirstButton);
    g_answeredBoxes.clear();
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"同窓会名簿.csv";
    // The file is in code page 932 and has no byte order mark, as Japanese programs often write a
    // CSV. The other files of these tests are in UTF-8.
    std::ofstream(csv, std::ios::binary) << pctest::Cp932("氏名,フリガナ,郵便番号,住所1,電話\r\n"
                                                        "髙橋 一郎,ﾀｶﾊｼ ｲﾁﾛｳ,510-0001,三重県四日市市八田1-2-3,059-331-0000\r\n");
    ASSERT_EQ(ADL_ReadCsv(csv.c_str()), 0);
    const std::vector<std::wstring> names = {L"氏名", L"フリガナ", L"〒", L"住所1", L"TEL"};
    MappingWithFormats dialog(L"同窓会名簿.csv", names, 2);
    // The dialog matches headings by item id, so each display name is turned into the id the open
    // book has for it, in the same order as names.
    for (const std::wstring& name : names)
        dialog.targetItems.push_back(MappingItemId(std::u16string(name.begin(), name.end())));
    Open(dialog);
    // The target of each file column in the order of the file, read anew at each call: {1, 2, 3,
    // 4, 0} means the fifth column goes nowhere.
    const auto targets = [&] {
        std::vector<int> rows;
        for (const CFieldMappingDlg::Assignment& assigned : dialog.columns)
            rows.push_back(assigned.target);
        return rows;
    };
    // Three headings equal the item names; 郵便番号 and 電話 are worded differently and still have to
    // reach 〒 and TEL.
    EXPECT_EQ(targets(), (std::vector<int>{1, 2, 3, 4, 5}));
    HWND items = ::GetDlgItem(dialog.m_hWnd, CFieldMappingDlg::kItemList);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(MappingLineGreyed(dialog, k)) << "placed column " << k;
    // The third item shows column 3 with the first row's text, which is the heading itself as that
    // row is not skipped yet.
    EXPECT_EQ(ListCellText(items, 2, 1), L"03 郵便番号");
    EXPECT_EQ(FormatChoices(dialog), std::vector<std::wstring>{L"(自動割付)"});
    EXPECT_FALSE(Enabled(dialog, CFieldMappingDlg::kDeleteFormat));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile3-mapping-auto");

    // Without the phone number, kept as a format; 𠮷 cannot name one.
    ListView_SetItemState(items, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Item 4 is TEL. Removing works on the selected item and frees the file column that was
    // assigned to it.
    ListView_SetItemState(items, 4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Press(dialog, CFieldMappingDlg::kRemove);
    EXPECT_FALSE(MappingLineGreyed(dialog, 4)) << "the freed column";
    EXPECT_TRUE(MappingLineGreyed(dialog, 3));
    // 𠮷 has no code in code page 932. The entry answers with its message and stays open, which the
    // override above reports as cancelled, so no format is added.
    dialog.typed = {L"𠮷田家用"};
    Press(dialog, CFieldMappingDlg::kRegisterFormat);
    EXPECT_EQ(FormatChoices(dialog).size(), 1u) << "refused";
    ASSERT_EQ(g_answeredBoxes.size(), 1u);
    EXPECT_NE(g_answeredBoxes[0].find(L"使えない文字"), std::wstring::npos);
    dialog.typed = {L"電話なし"};
    Press(dialog, CFieldMappingDlg::kRegisterFormat);
    EXPECT_EQ(FormatChoices(dialog), (std::vector<std::wstring>{L"(自動割付)", L"電話なし"}));
    EXPECT_TRUE(Enabled(dialog, CFieldMappingDlg::kDeleteFormat));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile3-mapping-format");

    // Entry 0 is the automatic assignment, which gives the phone column back; entry 1 is the new
    // format, which leaves it out. Going from one to the other shows that each is really applied
    // and not just displayed.
    ChooseFormat(dialog, 0);
    EXPECT_EQ(targets(), (std::vector<int>{1, 2, 3, 4, 5})) << "the headings again";
    ChooseFormat(dialog, 1);
    EXPECT_EQ(targets(), (std::vector<int>{1, 2, 3, 4, 0})) << "the format";
    EXPECT_EQ(ListCellText(items, 4, 1), L"");

    // Deleting asks, keeps what is on screen and goes back to (自動割付).
    Press(dialog, CFieldMappingDlg::kDeleteFormat);
    // The second box overall: the first was the refusal, and registering 電話なし asked nothing. The
    // observer's press on the first button answers this one with yes.
    ASSERT_EQ(g_answeredBoxes.size(), 2u);
    EXPECT_NE(g_answeredBoxes[1].find(L"「電話なし」を削除します"), std::wstring::npos) << g_answeredBoxes[1].size();
    EXPECT_EQ(FormatChoices(dialog), std::vector<std::wstring>{L"(自動割付)"});
    // The automatic entry is selected again, but its assignment is not carried out, otherwise the
    // last column would be 5.
    EXPECT_EQ(targets(), (std::vector<int>{1, 2, 3, 4, 0}));

    ::CheckDlgButton(dialog.m_hWnd, CFieldMappingDlg::kSkipFirst, BST_CHECKED);
    // The headings are learned on OK when the first row is skipped, because only then is that row
    // known to hold headings.
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.skipFirstRow);
    dialog.DestroyWindow();
    // A new store object, so what it returns was really saved by the dialog.
    CFieldMappingStore store;
    EXPECT_EQ(store.UserAliases(u"〒"), u"郵便番号") << "learned from the first row";
    EXPECT_EQ(store.UserAliases(u"TEL"), u"") << "a column not taken teaches nothing";
    // The observer is removed first, then the message tables, so the next test starts without
    // either.
    SetMessageBoxObserver(nullptr);
    FreeMessageTables();
    ADL_CancelOrder();
    ADL_TermJyusyo();
    ADL_AppTerm();
}

TEST(SaveDetailDialog, TheStoredPasswordStaysUnlessTheFieldIsChanged) {
    struct Row {
        const char* label;
        bool uncheck;
        const wchar_t* typed;  // null: left as offered
        bool passwordOn, keep;
        std::wstring password;
    };
    // The last three values are what the caller gets. A kept password comes back as an empty text
    // with keep set, so a caller has to look at keep before it takes the empty text for no
    // password.
    const Row rows[] = {
        {"untouched", false, nullptr, true, true, L""},
        {"new password", false, L"ﾊﾟｽﾜｰﾄﾞ三重", true, false, L"ﾊﾟｽﾜｰﾄﾞ三重"},
        {"password off", true, nullptr, false, false, L""},
    };
    for (const Row& row : rows) {
        CAddrSaveDetailDlg dialog;
        dialog.folder = L"C:\\Users\\髙橋\\Documents";
        dialog.fileName = L"家族.qnr";
        dialog.title = L"令和七年 年賀状";
        dialog.keyword = L"親戚";
        // Says that the file already has a password. The field then shows a placeholder for it,
        // not the password itself.
        dialog.keepPassword = true;
        dialog.readOnly = true;
        Open(dialog);
        HWND edit = ::GetDlgItem(dialog.m_hWnd, CAddrSaveDetailDlg::kPassword);
        EXPECT_TRUE(Checked(dialog, CAddrSaveDetailDlg::kPasswordOn)) << row.label;
        EXPECT_TRUE(::IsWindowEnabled(edit)) << row.label;
        if (row.typed == nullptr && !row.uncheck)
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile2-save-details");
        // Setting the text from outside does not count as typing, so the edit's modified flag is
        // set by hand; it is how the dialog tells a new password from the untouched placeholder.
        if (row.typed) {
            ::SetWindowTextW(edit, row.typed);
            ::SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
        }
        if (row.uncheck) {
            ::CheckDlgButton(dialog.m_hWnd, CAddrSaveDetailDlg::kPasswordOn, BST_UNCHECKED);
            // The box was unchecked directly, which sends no command, so the click is sent
            // afterwards to let the dialog disable the field.
            Press(dialog, CAddrSaveDetailDlg::kPasswordOn);
            EXPECT_FALSE(::IsWindowEnabled(edit)) << row.label;
        }
        ::SetDlgItemTextW(dialog.m_hWnd, CAddrSaveDetailDlg::kTitle, L"年賀状（ﾊﾝｶｸ）");
        Press(dialog, IDOK);
        EXPECT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << row.label;
        EXPECT_EQ(dialog.passwordOn, row.passwordOn) << row.label;
        EXPECT_EQ(dialog.keepPassword, row.keep) << row.label;
        EXPECT_EQ(dialog.password, row.password) << row.label;
        // The title is changed in every row, which shows that the password is kept although
        // something else in the dialog was edited.
        EXPECT_EQ(dialog.title, L"年賀状（ﾊﾝｶｸ）") << row.label;
        EXPECT_EQ(dialog.keyword, L"親戚") << row.label;
        EXPECT_TRUE(dialog.readOnly) << row.label;
        dialog.DestroyWindow();
    }
}

TEST(SaveDetailDialog, AFileNameWithAFolderIsRefused) {
    // A way up out of the folder, a full path, no name at all, and a character that Windows does
    // not allow in file names.
    for (const wchar_t* name : {L"..\\外.qnr", L"C:\\家族.qnr", L"", L"a?.qnr"}) {
        CAddrSaveDetailDlg dialog;
        dialog.folder = L"C:\\Users\\髙橋";
        Open(dialog);
        ::SetDlgItemTextW(dialog.m_hWnd, CAddrSaveDetailDlg::kFileName, name);
        Press(dialog, IDOK);
        // A refused name leaves the dialog open for another try; an accepted one would have hidden
        // it.
        EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));
        dialog.DestroyWindow();
    }
}

struct FakeEntries : IRecentEntries {
    std::vector<std::wstring> list;
    std::vector<int> removed;
    std::vector<std::wstring> Entries() override { return list; }
    // Only notes which entry was to go and leaves the list as it is, so the rows of a test do not
    // shift.
    void Remove(int index) override { removed.push_back(index); }
    void RemoveAll() override { list.clear(); }
};

TEST(LoadHistoryDialog, CheckedRowsAreOpenedAndOnlyOneWhenSeveralMayNotBe) {
    FakeEntries entries;
    // The fourth entry is empty and ends the list there, so the fifth, although it has a path,
    // must not be shown.
    entries.list = {kRecent[0], kRecent[2], L"C:\\年賀状\\友人.qnr", L"", L"C:\\後ろ.qnr"};
    CLoadHistoryDialog dialog(entries);
    // With FALSE at most one book may be opened at a time. Opening is then allowed with exactly
    // one row checked, while deleting needs one or more.
    dialog.SetMultiOpen(FALSE);
    Open(dialog);
    HWND list = ::GetDlgItem(dialog.m_hWnd, CLoadHistoryDialog::kList);
    // Rows stop at the first empty entry.
    EXPECT_EQ(ListView_GetItemCount(list), 3);
    EXPECT_FALSE(Enabled(dialog, CLoadHistoryDialog::kOpen));
    EXPECT_FALSE(Enabled(dialog, CLoadHistoryDialog::kDelete));
    EXPECT_TRUE(Enabled(dialog, CLoadHistoryDialog::kDeleteAll));
    ListView_SetCheckState(list, 1, TRUE);
    pctest::PumpPending();
    EXPECT_TRUE(Enabled(dialog, CLoadHistoryDialog::kOpen));
    EXPECT_TRUE(Enabled(dialog, CLoadHistoryDialog::kDelete));
    ListView_SetCheckState(list, 2, TRUE);
    pctest::PumpPending();
    // Two rows are checked now: too many to open, still fine to delete.
    EXPECT_FALSE(Enabled(dialog, CLoadHistoryDialog::kOpen));
    EXPECT_TRUE(Enabled(dialog, CLoadHistoryDialog::kDelete));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "bookfile2-history");
    ListView_SetCheckState(list, 2, FALSE);
    pctest::PumpPending();
    Press(dialog, CLoadHistoryDialog::kOpen);
    EXPECT_TRUE(dialog.selected);
    // The selection is kept by row, so the caller reads the path from the same row of shown; row 1
    // holds the third entry of kRecent.
    EXPECT_FALSE(dialog.selection[0]);
    EXPECT_TRUE(dialog.selection[1]);
    EXPECT_EQ(dialog.shown[1], kRecent[2]);
    dialog.DestroyWindow();
}

// Files by their names; locations (ending in "/") as written, up to 30
// characters, longer ones cut to 27 and "...".
TEST(RecentBookMenu, EntriesAreNumberedAndAmpersandsShown) {
    // The key in front is the last digit of index + 1, so index 9 gets 0 and index 10 starts again
    // with 1. The second location has exactly 30 characters and stays whole; the ftp one has 34
    // and is cut after 27, in the middle of its first folder. An ampersand in a name is doubled,
    // since a single one would mark a key.
    const struct {
        int index;
        const wchar_t* entry;
        const wchar_t* text;
    } cases[] = {
        {0, L"C:\\髙橋&𠮷田\\年賀&暑中.qnr", L"&1 年賀&&暑中.qnr"},
        {8, L"D:\\三重県四日市市.qnr", L"&9 三重県四日市市.qnr"},
        {9, L"ﾊﾝｶｸ.qnr", L"&0 ﾊﾝｶｸ.qnr"},
        {1, L"http://www.example.jp/nenga/", L"&2 http://www.example.jp/nenga/"},
        {2, L"http://www.example.jp/nenga21/", L"&3 http://www.example.jp/nenga21/"},
        {3, L"ftp://files.example.co.jp/年賀状/三重県/", L"&4 ftp://files.example.co.jp/年..."},
        {4, L"http://a&b.example.jp/", L"&5 http://a&&b.example.jp/"},
        {10, L"\\\\年賀サーバー\\共有\\住所録/", L"&1 \\\\年賀サーバー\\共有\\住所録/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentBookMenuText(c.index, c.entry), c.text) << WideToCp932(c.entry);
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // Starts empty for each entry, so a separator, which has no text, shows up as an empty
        // string in the list.
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

TEST(RecentBookMenu, TheBooksStandBeforeTheExitAndAreReplacedNotAdded) {
    HMENU bar = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(238));
    ASSERT_NE(bar, nullptr);
    HMENU file = ::GetSubMenu(bar, 0);
    // The menu as the resource has it, kept to compare with after the books have been put in and
    // taken out again.
    const std::vector<std::wstring> before = MenuTexts(file);
    InsertRecentBookItems(file, {L"C:\\年賀状\\髙橋&𠮷田.qnr", L"D:\\三重県四日市市.qnr"});
    // Above the separator over the exit commands.
    const auto aboveExit = [&](std::vector<std::wstring>& texts) {
        // One step back from the exit command is the separator above it, so the books go in front
        // of that separator. The exit is looked up each time because its place moves when entries
        // are inserted.
        return std::find(texts.begin(), texts.end(), L"ポルタカードの終了(&X)") - 1;
    };
    std::vector<std::wstring> expected = before;
    // Four entries are added for two books: a separator, the books, and the command for the full
    // history.
    expected.insert(aboveExit(expected), {L"", L"&1 髙橋&&𠮷田.qnr", L"&2 三重県四日市市.qnr", L"履歴詳細(&D)..."});
    EXPECT_EQ(MenuTexts(file), expected);
    // The expected list and the menu were found equal above, so a position in the one is valid in
    // the other.
    const auto second = std::find(expected.begin(), expected.end(), L"&2 三重県四日市市.qnr") - expected.begin();
    EXPECT_EQ(::GetMenuItemID(file, static_cast<int>(second)), ID_住所録ファイル履歴2);
    // Opening the menu again lists the books once; with none left the list goes.
    InsertRecentBookItems(file, {L"D:\\三重県四日市市.qnr"});
    expected = before;
    expected.insert(aboveExit(expected), {L"", L"&1 三重県四日市市.qnr", L"履歴詳細(&D)..."});
    EXPECT_EQ(MenuTexts(file), expected);
    // With no books left, the separator and the history command must go too, which brings the menu
    // back to its first state.
    InsertRecentBookItems(file, {});
    EXPECT_EQ(MenuTexts(file), before);
    ::DestroyMenu(bar);
}

// 住所情報変換: the place chosen and the automatic choice make the code the
// engine's conversion takes; Cancel gives none.
TEST(AddrInfoConvertDialog, ThePlaceAndTheAutomaticChoiceMakeTheCode) {
    // Home, office and both give 1, 2 and 3, and the automatic choice adds 3: office with it is 2
    // + 3 = 5. Cancel gives 0 whatever was chosen.
    const struct {
        const char* what;
        int place;  // the radio button pressed, 0 none
        bool automatic;
        int end;
        int code;
    } cases[] = {
        {"as it opens", 0, false, IDOK, 1},
        {"office", CAddrInfoConvertDlg::kOffice, false, IDOK, 2},
        {"both", CAddrInfoConvertDlg::kBoth, false, IDOK, 3},
        {"home, told apart per record", CAddrInfoConvertDlg::kHome, true, IDOK, 4},
        {"office, told apart per record", CAddrInfoConvertDlg::kOffice, true, IDOK, 5},
        {"both, told apart per record", CAddrInfoConvertDlg::kBoth, true, IDOK, 6},
        {"office, cancelled", CAddrInfoConvertDlg::kOffice, true, IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        CAddrInfoConvertDlg dialog;
        Open(dialog);
        EXPECT_TRUE(Checked(dialog, CAddrInfoConvertDlg::kHome)) << c.what;
        EXPECT_FALSE(Checked(dialog, CAddrInfoConvertDlg::kAutomatic)) << c.what;
        // 0 leaves the button as the dialog opened it, which is home.
        if (c.place)
            ::CheckRadioButton(dialog.m_hWnd, CAddrInfoConvertDlg::kHome, CAddrInfoConvertDlg::kBoth, c.place);
        ::CheckDlgButton(dialog.m_hWnd, CAddrInfoConvertDlg::kAutomatic, c.automatic ? BST_CHECKED : BST_UNCHECKED);
        if (c.code == 5)
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "old-book-address-info");
        Press(dialog, c.end);
        EXPECT_EQ(dialog.Code(), c.code) << c.what;
        dialog.DestroyWindow();
    }
}

// An old book's send/receive items as the engine lists them: in use,
// proposed item, year, name.
CSprData OldItems(const std::vector<std::tuple<int, int, std::u16string>>& rows) {
    CSprData list;
    int k = 0;
    for (const auto& [used, proposed, name] : rows) {
        // Rows count from 1, so the counter is raised before it is used.
        CSprData& row = list.At(++k);
        row.At(1).SetLong(used);
        row.At(2).SetLong(proposed);
        // The year is left at 0 here. The dialog shows the current year instead and writes the
        // chosen one back into this field on OK.
        row.At(4).SetLong(0);
        row.At(5).SetText(name);
    }
    return list;
}

std::vector<std::wstring> ComboEntries(HWND dialog, int id) {
    std::vector<std::wstring> entries;
    HWND combo = ::GetDlgItem(dialog, id);
    for (LRESULT i = 0; i < ::SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
        wchar_t text[64] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

int SelectedEntry(HWND dialog, int id) {
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

// 送受項目情報変換 over a book whose items are 年賀状, 暑中見舞い, 寒中見舞い
// and 喪中: a new book offers the first two, an append all four; a row not
// in use is greyed; two rows into one item and year are refused with the
// message, into one item for two years taken; what OK and Cancel leave.
TEST(SendRecvInfoConvertDialog, RowsOfferTheItemsAndOkWritesTheChoices) {
    SettingsTestRoot root;
    FreeMessageTables();
    AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
    SetMessageBoxObserver(&AnswerFirstButton);
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    // The first four slots in use, as a user's book has them.
    const std::u16string extra[] = {u"年賀状", u"暑中見舞い", u"寒中見舞い", u"喪中"};
    for (int slot = 1; slot <= 4; ++slot) {
        CSprData info;
        // A slot already in use keeps its item, so the test works with the items the engine starts
        // with and fills only the gaps.
        if (ADL_GetMimaiInfoOne(slot, info) == 0 && info.Find(1) && info.Find(1)->ToInt32() != 0)
            continue;
        // Emptied before it is filled, so nothing read from the engine is left in the new item.
        info = CSprData();
        info.At(1).SetLong(1);
        info.At(2).SetLong(slot == 4 ? 1 : 0);
        info.At(3).SetText(extra[slot - 1]);
        ASSERT_EQ(ADL_SetMimaiInfoOne(slot, info), 0);
    }
    CSprData all;
    ASSERT_EQ(ADL_GetMimaiInfoAll(all), 0);
    // The names are read back instead of being taken from extra, because slots that were already
    // in use may be named differently.
    std::vector<std::wstring> current;  // the items in use from the first slot on
    for (int slot = 1; slot <= 10; ++slot) {
        const CSprData* row = all.Find(slot);
        if (!row || row->Find(1)->ToInt32() == 0)
            break;
        const std::u16string name(row->Find(3)->ToText().View());
        current.emplace_back(name.begin(), name.end());
    }
    // One case below chooses entry 4, which needs a fourth item.
    ASSERT_GE(current.size(), 4u);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const int thisYear = now.wYear;
    using Row = CSendRecvInfoConvertDlg;
    // The controls of a row have ids that follow each other, so a row's control is the first id
    // plus the row, counted from 0.
    const auto setYear = [](CFwDialog& dialog, int row, int year) {
        ::SetDlgItemInt(dialog.m_hWnd, Row::kYear + row, static_cast<UINT>(year), FALSE);
    };
    const auto choose = [](CFwDialog& dialog, int row, int entry) {
        ::SendDlgItemMessageW(dialog.m_hWnd, Row::kNewItem + row, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    };

    // Entry 0 means no conversion, so entry n is item n. The refused case moves row 1 to item 1,
    // where row 0 already goes in the same year; the next case does the same with 2019 and is
    // accepted. The fourth item can be chosen only when appending, since a new book offers two.
    const struct {
        const char* what;
        bool append;
        std::vector<std::pair<int, int>> choices;  // row, entry
        std::vector<std::pair<int, int>> years;    // row, year
        bool refused;                              // the message, the dialog stays
        std::vector<std::tuple<int, int, int>> after;  // per old row: in use, item, year
    } cases[] = {
        {"proposals kept", false, {}, {}, false, {{1, 1, thisYear}, {1, 2, thisYear}, {0, 0, 0}, {0, 0, 0}}},
        {"two rows into one item and year", true, {{1, 1}}, {}, true, {}},
        {"one item for two years", true, {{1, 1}}, {{1, 2019}}, false,
         {{1, 1, thisYear}, {1, 1, 2019}, {0, 0, 0}, {0, 0, 0}}},
        {"an appended book's fourth item", true, {{2, 4}}, {{2, 2020}}, false,
         {{1, 1, thisYear}, {1, 2, thisYear}, {1, 4, 2020}, {0, 0, 0}}},
        {"nothing converts", false, {{0, 0}, {1, 0}}, {}, false, {}},
    };
    for (const auto& c : cases) {
        g_answeredBoxes.clear();
        // Row 2 has no proposal, so it starts as not converted. Row 3 is not in use, so its
        // controls are disabled and its name is still shown.
        CSprData old = OldItems({{1, 1, u"年賀状"}, {1, 2, u"暑中見舞"}, {1, 0, u"クリスマス"}, {0, 0, u"旧項目"}});
        CSendRecvInfoConvertDlg dialog(old, c.append);
        Open(dialog);
        for (int row = 0; row < 3; ++row) {
            std::vector<std::wstring> offered = {L"(変換しない)"};
            // The entry for no conversion comes first, then all items when appending or just the
            // first two for a new book.
            offered.insert(offered.end(), current.begin(), c.append ? current.end() : current.begin() + 2);
            EXPECT_EQ(ComboEntries(dialog.m_hWnd, Row::kNewItem + row), offered) << c.what << " row " << row;
            EXPECT_TRUE(Enabled(dialog, Row::kNewItem + row)) << c.what;
            EXPECT_EQ(ItemText(dialog.m_hWnd, Row::kYear + row), std::to_wstring(thisYear)) << c.what;
        }
        EXPECT_EQ(SelectedEntry(dialog.m_hWnd, Row::kNewItem + 0), 1) << c.what;
        EXPECT_EQ(SelectedEntry(dialog.m_hWnd, Row::kNewItem + 2), 0) << c.what;
        EXPECT_EQ(ItemText(dialog.m_hWnd, Row::kOldName + 3), L"旧項目") << c.what;
        for (int id : {Row::kNewItem, Row::kYear, Row::kOldName})
            EXPECT_FALSE(Enabled(dialog, id + 3)) << c.what << " control " << id;
        // The dialog has more rows than the old book has items; a row with nothing behind it must
        // be disabled as well.
        EXPECT_FALSE(Enabled(dialog, Row::kNewItem + 9)) << c.what;
        for (const auto& [row, entry] : c.choices)
            choose(dialog, row, entry);
        for (const auto& [row, year] : c.years)
            setYear(dialog, row, year);
        pctest::PumpPending();
        if (c.append && c.after.size() == 4 && std::get<0>(c.after[2]) == 1)
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "old-book-send-recv-items");
        Press(dialog, IDOK);
        // The observer has already closed the message, so what is left to check is its text and
        // that the dialog is still open for a correction. Cancelling afterwards empties the list,
        // which tells the caller that nothing is to be converted.
        if (c.refused) {
            ASSERT_EQ(g_answeredBoxes.size(), 1u) << c.what;
            EXPECT_NE(g_answeredBoxes[0].find(L"同じ送受項目の同じ年"), std::wstring::npos) << c.what;
            EXPECT_TRUE(::IsWindow(dialog.m_hWnd) && ::IsWindowVisible(dialog.m_hWnd)) << c.what;
            Press(dialog, IDCANCEL);
            EXPECT_EQ(old.Count(), 0) << c.what << ": Cancel empties the list";
            dialog.DestroyWindow();
            continue;
        }
        EXPECT_TRUE(g_answeredBoxes.empty()) << c.what;
        if (c.after.empty()) {
            // When no row is to be converted, OK leaves the same empty list as Cancel.
            EXPECT_EQ(old.Count(), 0) << c.what;
        } else {
            for (int k = 1; k <= 4; ++k) {
                const CSprData* row = old.Find(k);
                ASSERT_NE(row, nullptr) << c.what << " row " << k;
                const auto& [used, item, year] = c.after[static_cast<size_t>(k - 1)];
                EXPECT_EQ(row->Find(1)->ToInt32(), used) << c.what << " row " << k;
                // Item and year are compared only for a row that is converted; in the others their
                // values do not count.
                if (used) {
                    EXPECT_EQ(row->Find(2)->ToInt32(), item) << c.what << " row " << k;
                    EXPECT_EQ(row->Find(4)->ToInt32(), year) << c.what << " row " << k;
                }
            }
        }
        dialog.DestroyWindow();
    }
    // Removed before the call below, so a dialog or box opened there would not be answered
    // unnoticed.
    SetMessageBoxObserver(nullptr);
    // The engine reads no first-version book today: nothing to convert, no dialog.
    CSprData answer = OldItems({{1, 1, u"年賀状"}});
    EXPECT_EQ(RunSendRecvInfoConvert(false, answer), IDOK);
    // The list had one item before the call. Emptied with IDOK returned, it reads as accepted with
    // nothing to convert.
    EXPECT_EQ(answer.Count(), 0);
    ADL_TermJyusyo();
    ADL_AppTerm();
}

}  // namespace
