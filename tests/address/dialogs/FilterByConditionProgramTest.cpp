// Filter by conditions in a program started as a new user meets it: four
// people typed into the list, then 住所録 > 絞り込み > 条件を指定 narrows the
// list by a part of the name, further with AND, and 絞り込み解除 brings
// everyone back. The list is read through the card as the cursor walks it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace filterprogram {

using addressprogram::TextOf;

constexpr int kCardName = 14;
constexpr int kTarget = 10123, kText = 10131, kNew = 10126, kAnd = 10127, kRunFilter = 10374, kClearFilter = 10376;

// The card's name once it has stopped changing (the card follows the
// cursor a moment later).
std::wstring SettledName(HWND card)
{
    std::wstring last = TextOf(card);
    int same = 0;
    pctest::WaitUntil([&] {
        const std::wstring now = TextOf(card);
        same = now == last ? same + 1 : 0;
        last = now;
        return same >= 6;
    }, 5000, 100);
    return last;
}

// The names the list shows, top to bottom, as the card follows the cursor.
std::vector<std::wstring> ShownNames(const running::Program& program, HWND grid, HWND card)
{
    // Sent keys overtake what the program has posted itself (the list's
    // refresh after a filter): let its queue run dry first.
    WaitForInputIdle(program.process.Handle(), 10000);
    for (int i = 0; i < 8; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    std::vector<std::wstring> names;
    for (int i = 0; i < 8; ++i) {
        const std::wstring name = SettledName(card);
        if (name.empty() || (!names.empty() && names.back() == name))
            break;
        names.push_back(name);
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    }
    return names;
}

bool FilterEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

}  // namespace filterprogram

using namespace filterprogram;

TEST(FilterByConditionInProgram, NamesNarrowAnewThenFurtherAndComeBack)
{
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    HWND card = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (card = addressprogram::ShownChildById(program.frame, kCardName)) != nullptr; }, 10000));
    SetForegroundWindow(program.frame);

    const std::vector<std::wstring> people{L"佐藤　花子", L"鈴木　一郎", L"加藤　由美", L"髙橋　誠"};
    for (const std::wstring& person : people) {
        ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, person));
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);  // on to the blank row
    }
    ASSERT_EQ(ShownNames(program, grid, card), people);

    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(FilterEnabled(dialog, kAnd)) << "no filter yet";
    EXPECT_FALSE(FilterEnabled(dialog, kClearFilter));

    // 氏名 chosen by typing its first character until it shows (the list
    // goes on from the item last used, and 氏名印刷 starts alike).
    HWND target = GetDlgItem(dialog, kTarget);
    for (int i = 0; i < 8 && TextOf(target) != L"氏名"; ++i) {
        const std::wstring before = TextOf(target);
        running::PostTypedText(target, L"氏");
        pctest::WaitUntil([&] { return TextOf(target) != before; }, 2000);
    }
    ASSERT_EQ(TextOf(target), L"氏名");
    HWND content = GetDlgItem(dialog, kText);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(content) != FALSE; }, 5000));
    HWND contentEdit = GetWindow(content, GW_CHILD);
    ASSERT_NE(contentEdit, nullptr);
    SendMessageW(contentEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"藤"));
    PostMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FilterEnabled(dialog, kAnd); }, 10000)) << "a filter is in force";
    Sleep(300);  // the panes repaint
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "find-filter");

    // Further: of those, the ones with 加.
    SendMessageW(GetDlgItem(dialog, kAnd), BM_CLICK, 0, 0);
    SendMessageW(contentEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"加"));
    SendMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_EQ(ShownNames(program, grid, card), std::vector<std::wstring>{L"加藤　由美"});

    // The first run alone, checked again from a fresh dialog: anew, 藤.
    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(FilterEnabled(dialog, kClearFilter)) << "the filter outlived the dialog";
    PostMessageW(GetDlgItem(dialog, kNew), BM_CLICK, 0, 0);  // the method of the last run comes back
    contentEdit = GetWindow(GetDlgItem(dialog, kText), GW_CHILD);
    EXPECT_EQ(TextOf(contentEdit), L"") << "the content starts empty";
    SendMessageW(contentEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"藤"));
    PostMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FilterEnabled(dialog, kAnd); }, 10000));
    Sleep(300);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_EQ(ShownNames(program, grid, card), (std::vector<std::wstring>{L"佐藤　花子", L"加藤　由美"}));

    // 絞り込み解除 from the dialog: everyone again.
    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr);
    PostMessageW(GetDlgItem(dialog, kClearFilter), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !FilterEnabled(dialog, kClearFilter); }, 10000));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_EQ(ShownNames(program, grid, card), people);

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}
