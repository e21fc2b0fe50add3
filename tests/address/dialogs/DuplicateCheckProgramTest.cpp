// The duplicate check in a program started as a new user meets it: the book
// of 300 friends imported from a spreadsheet's CSV, where a few people came
// in twice written another way (without the blank, with a full-width blank,
// in half-width kana, full-width digits); 重複データのチェック lists them by
// name, deletes every record of each group but its first, 取り消し brings
// them back, and the book saved afterwards holds each person once.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "address/AddressProgramKit.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace duplicatecheckprogram {

constexpr int kName = 14;
constexpr int kUsed1 = 10400, kCheckStart = 10406, kList = 10407, kDelete = 10408;
constexpr int kFirstMessageButton = 1008;

// A cell of a list view in the program's process.
std::wstring CellText(HWND list, int row, int column)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(list, &processId);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return L"?";
    constexpr size_t kChars = 128;
    auto* remote = static_cast<BYTE*>(
        ::VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    std::wstring text = L"?";
    if (remote) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        item.cchTextMax = kChars;
        wchar_t buffer[kChars] = {};
        if (::WriteProcessMemory(process, remote, &item, sizeof item, nullptr) &&
            ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote)) >= 0 &&
            ::ReadProcessMemory(process, remote + sizeof(LVITEMW), buffer, sizeof buffer, nullptr))
            text.assign(buffer);
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return text;
}

// The rows of the result list: count and name, "|" between.
std::vector<std::wstring> Rows(HWND list)
{
    std::vector<std::wstring> rows;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        rows.push_back(CellText(list, row, 0) + L"|" + CellText(list, row, 1));
    return rows;
}

void Click(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// 重複データのチェック from the menu, checked on what it offers first.
HWND OpenAndCheck(const running::Program& program)
{
    ::PostMessageW(program.frame, WM_COMMAND, ID_重複データのチェック, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kCheckStart);
    if (dialog)
        Click(dialog, kCheckStart);
    return dialog;
}

// The rows the check lists by name, from the book's own table: each person
// entered again, in the order of the first entry, with the first entry's name.
std::vector<std::wstring> ExpectedRows()
{
    std::vector<std::wstring> rows;
    std::vector<int> firsts;
    for (const testbook::Person& p : testbook::People())
        if (p.repeats >= 0)
            firsts.push_back(p.repeats);
    std::sort(firsts.begin(), firsts.end());
    for (int first : firsts)
        rows.push_back(L"2|" + pctest::W(testbook::People()[static_cast<size_t>(first)].name));
    return rows;
}

TEST(DuplicateCheckInProgram, ListsThePeopleEnteredTwiceDeletesTheExtrasAndUndoBringsThemBack)
{
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"友人.qnr";
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(addressprogram::ImportTheTestBook(program, dir.path())) << running::OtherWindowTexts(program);
    const std::vector<std::wstring> expected = ExpectedRows();
    ASSERT_FALSE(expected.empty());

    // The first run offers the name alone: each person entered twice, with
    // the width, the katakana or the blanks of the second entry changed.
    HWND dialog = OpenAndCheck(program);
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kUsed1, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kDelete, BM_GETCHECK, 0, 0), BST_CHECKED);
    HWND list = ::GetDlgItem(dialog, kList);
    const auto listed = [&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == static_cast<LRESULT>(expected.size()); };
    ASSERT_TRUE(pctest::WaitUntil(listed, 20000)) << ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    EXPECT_EQ(Rows(list), expected);
    running::WaitUntilQuiet(program, 2000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "find-duplicates"));

    // 実行 deletes the second entries; a second check finds none.
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 20000)) << running::OtherWindowTexts(program);
    dialog = OpenAndCheck(program);
    ASSERT_NE(dialog, nullptr);
    HWND none = running::WaitForOtherWindow(program, L"重複データは見つかりませんでした", 20000);
    ASSERT_NE(none, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(none, WM_COMMAND, kFirstMessageButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(none) || !::IsWindowVisible(none); }, 10000));
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kList, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK))) << "nothing to run";
    Click(dialog, IDCANCEL);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    // One 取り消し brings them all back.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録データの取り消し, 0);
    dialog = OpenAndCheck(program);
    ASSERT_NE(dialog, nullptr);
    list = ::GetDlgItem(dialog, kList);
    ASSERT_TRUE(pctest::WaitUntil(listed, 20000)) << ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    EXPECT_EQ(Rows(list), expected);

    // Deleted again and saved: each person once, the first entry kept.
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 20000));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    std::u16string firsts;
    for (const testbook::Person& p : testbook::People())
        if (p.repeats < 0)
            firsts += pctest::U(p.name.c_str()) + u"\n";
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName}), firsts);
}

}  // namespace duplicatecheckprogram
