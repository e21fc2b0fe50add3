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
#include <fstream>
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

// The same people typed twice, their house numbers once with 丁目/番/号 and
// once with dashes, in either width: checked on name and address, each is
// listed once and 実行 leaves the first entry. The same name at another house
// and 高橋 for 髙橋 (another family's form) are other people.
TEST(DuplicateCheckInProgram, OneHouseWrittenWithDashesOrWithChomeBanGoIsOneAddress)
{
    constexpr int kAddress1 = 34, kUsed2 = 10402, kItem2 = 10403;
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"住所録.csv", saved = dir.path() / L"住所録.qnr";
    std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF氏名,フリガナ,郵便番号,住所1\r\n"
                                            "山﨑 三郎,ヤマサキ サブロウ,181-0013,東京都三鷹市下連雀3丁目15番2号\r\n"
                                            "百田 六実,モモタ ムツミ,169-0073,東京都新宿区百人町二丁目4番地の5\r\n"
                                            "山﨑　三郎,ヤマサキ サブロウ,1810013,東京都三鷹市下連雀３－１５－２\r\n"
                                            "百田 六実,モモタ ムツミ,169-0073,東京都新宿区百人町2-4-5\r\n"
                                            "山﨑 三郎,ヤマサキ サブロウ,181-0013,東京都三鷹市下連雀3丁目15番3号\r\n"
                                            "髙橋 一郎,タカハシ イチロウ,510-0085,三重県四日市市諏訪町1番5号\r\n"
                                            "高橋 一郎,タカハシ イチロウ,510-0085,三重県四日市市諏訪町１番５号\r\n";
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(addressprogram::ImportCsv(program, csv)) << running::OtherWindowTexts(program);

    ::PostMessageW(program.frame, WM_COMMAND, ID_重複データのチェック, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kCheckStart);
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    if (::SendDlgItemMessageW(dialog, kUsed2, BM_GETCHECK, 0, 0) != BST_CHECKED)
        ::SendDlgItemMessageW(dialog, kUsed2, BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog, kItem2)) != FALSE; }, 5000));
    ASSERT_TRUE(addressprogram::ChooseItemInList(dialog, kItem2, kAddress1));
    Click(dialog, kCheckStart);
    HWND list = ::GetDlgItem(dialog, kList);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0; }, 20000))
        << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "duplicates-by-address"));
    std::vector<std::wstring> rows;
    for (int row = 0; row < ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++row)
        rows.push_back(CellText(list, row, 0) + L"|" + CellText(list, row, 1) + L"|" + CellText(list, row, 2));
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"2|山﨑 三郎|東京都三鷹市下連雀3丁目15番2号",
                                               L"2|百田 六実|東京都新宿区百人町二丁目4番地の5"}));

    ASSERT_EQ(::SendDlgItemMessageW(dialog, kDelete, BM_GETCHECK, 0, 0), BST_CHECKED);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 20000)) << running::OtherWindowTexts(program);
    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName, kAddress1}),
              u"山﨑 三郎|東京都三鷹市下連雀3丁目15番2号\n"
              u"百田 六実|東京都新宿区百人町二丁目4番地の5\n"
              u"山﨑 三郎|東京都三鷹市下連雀3丁目15番3号\n"
              u"髙橋 一郎|三重県四日市市諏訪町1番5号\n"
              u"高橋 一郎|三重県四日市市諏訪町１番５号\n");
}

}  // namespace duplicatecheckprogram
