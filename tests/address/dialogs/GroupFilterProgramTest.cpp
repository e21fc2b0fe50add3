// The group filter window in the running program, driven from outside as a
// user would: opened by its command, a group ticked with the keyboard, the
// filter run and cleared; the caption follows the counts, and a group added
// in the groups editor shows in the open window at once.
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/SampleBook.h"

namespace {

constexpr int kGroupList = 10171, kRun = 10414, kClear = 10415;
constexpr int kEditorList = 12012, kEditorAdd = 12013, kGroupName = 12062;
constexpr int kNoButton = 1009;
constexpr UINT kFrontDesignMode = ID_おもて編集, kAddressBookMode = ID_住所録編集;

// Six records; 親戚 holds the first two, 三重の友人 the second and third.
bool WriteBookWithGroups(const std::filesystem::path& path) {
    if (ADL_AppInit() != 0 || ADL_InitJyusyo() != 0 || adltest::FillSampleBook(6) != 6)
        return false;
    CSprData none, groups;
    none.MakeAssoc();
    const char16_t* names[] = {u"親戚", u"同窓会", u"三重の友人"};
    for (int i = 0; i < 3; ++i)
        groups.At(i + 1).At(3).SetText(names[i]);
    bool ok = ADL_EditGroupInfo(none, groups) == 0;
    int n = 0;
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0 && n < 3; rid = ADL_GetRidNext(rid, -2, -2, -2), ++n) {
        if (n < 2)
            ok = ok && ADL_AddGroupRecordOne(rid, 1) > 0;
        if (n >= 1)
            ok = ok && ADL_AddGroupRecordOne(rid, 3) > 0;
    }
    ok = ok && ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return ok;
}

std::wstring Caption(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

bool CaptionBecomes(HWND window, const std::wstring& caption) {
    return pctest::WaitUntil([&] { return Caption(window) == caption; }, 10000);
}

void Key(HWND control, UINT key) {
    ::PostMessageW(control, WM_KEYDOWN, key, 0);
    ::PostMessageW(control, WM_KEYUP, key, 0xC0000000);
}

void Click(HWND dialog, int id) { ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

int TickedLines(HWND list) {
    int ticked = 0;
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
        ticked += ListView_GetCheckState(list, i) ? 1 : 0;
    return ticked;
}

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

TEST(GroupFilterInProgram, TickedGroupsNarrowTheListAndTheCaptionFollows) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"髙橋家の住所録.qnr";
    ASSERT_TRUE(WriteBookWithGroups(book));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);

    ::PostMessageW(program.frame, WM_COMMAND, ID_グループ絞り込み, 0);
    HWND window = running::WaitForOtherWindow(program, L"", 10000, kGroupList);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(CaptionBecomes(window, L"グループ絞り込み (6件)")) << Caption(window).size();
    HWND list = ::GetDlgItem(window, kGroupList);
    EXPECT_EQ(ListView_GetItemCount(list), 3);
    EXPECT_FALSE(Enabled(window, kRun)) << "nothing ticked";
    EXPECT_FALSE(Enabled(window, kClear)) << "no group filter in force";

    // 三重の友人: the third line, ticked with the space bar.
    Key(list, VK_HOME);
    Key(list, VK_DOWN);
    Key(list, VK_DOWN);
    Key(list, VK_SPACE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetCheckState(list, 2) != 0; }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return Enabled(window, kRun); }, 5000)) << "a tick enables the filter";
    Click(window, kRun);
    EXPECT_TRUE(CaptionBecomes(window, L"グループ絞り込み (2/6件)")) << "the second and third records";
    EXPECT_TRUE(pctest::WaitUntil([&] { return Enabled(window, kClear); }, 5000));
    ::Sleep(500);  // the list pane repaints
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {window}), "group-filter-program");

    // A group added in the groups editor shows in the open window.
    ::PostMessageW(program.frame, WM_COMMAND, ID_項目編集_グループ, 0);
    HWND editor = running::WaitForOtherWindow(program, L"", 10000, kEditorList);
    ASSERT_NE(editor, nullptr);
    ::PostMessageW(editor, WM_COMMAND, MAKEWPARAM(kEditorAdd, BN_CLICKED), 0);
    HWND entry = running::WaitForOtherWindow(program, L"", 10000, kGroupName);
    ASSERT_NE(entry, nullptr);
    ::SendMessageW(::GetDlgItem(entry, kGroupName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"𠮷田さんの会"));
    ::PostMessageW(entry, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(entry) || !::IsWindowVisible(entry); }, 10000));
    ::PostMessageW(editor, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetItemCount(list) == 4; }, 10000));
    EXPECT_EQ(TickedLines(list), 1) << "the tick is the group's own and survives the edit";
    EXPECT_EQ(Caption(window), L"グループ絞り込み (2/6件)") << "the filter stays";

    // 絞り込み解除: every record again and no tick.
    Click(window, kClear);
    EXPECT_TRUE(CaptionBecomes(window, L"グループ絞り込み (6件)"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TickedLines(list) == 0; }, 5000));
    EXPECT_FALSE(Enabled(window, kRun));

    // Closed and opened again: one window, the marks as the book has them.
    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(window); }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_グループ絞り込み, 0);
    window = running::WaitForOtherWindow(program, L"", 10000, kGroupList);
    ASSERT_NE(window, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_グループ絞り込み, 0);
    ::Sleep(500);
    int open = 0;
    for (HWND other : running::OtherWindows(program))
        open += ::GetDlgItem(other, kGroupList) ? 1 : 0;
    EXPECT_EQ(open, 1) << "the command brings the open window forward";
    EXPECT_EQ(ListView_GetItemCount(::GetDlgItem(window, kGroupList)), 4);

    // The front-design mode has no list to filter: its window goes; back in
    // the address-book mode it stays closed until asked for.
    ::PostMessageW(program.frame, WM_COMMAND, kFrontDesignMode, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(window); }, 10000)) << "closed by the mode switch";
    ::PostMessageW(program.frame, WM_COMMAND, kAddressBookMode, 0);
    ::Sleep(500);
    EXPECT_EQ(running::WaitForOtherWindow(program, L"", 1000, kGroupList), nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_グループ絞り込み, 0);
    EXPECT_NE(running::WaitForOtherWindow(program, L"", 10000, kGroupList), nullptr) << "and opens again";

    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか", 5000))
        ::PostMessageW(question, WM_COMMAND, kNoButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

}  // namespace
