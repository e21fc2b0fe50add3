// The duplicate check in a program started as a new user meets it: a book
// of friends imported from the user's own CSV, where three people came in
// twice or three times written another way (without the blank, with a
// full-width blank, in half-width kana); 重複データのチェック lists them by
// name, deletes every record of each group but its first, 取り消し brings
// them back, and the book saved afterwards holds each person once.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "address/AddressProgramKit.h"
#include "TestSupport.h"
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

TEST(DuplicateCheckInProgram, ListsThePeopleEnteredTwiceDeletesTheExtrasAndUndoBringsThemBack)
{
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"友人の住所.csv";
    const std::filesystem::path saved = dir.path() / L"友人.qnr";
    pctest::WriteFileBytes(csv, "\xEF\xBB\xBF"
                                "氏名,フリガナ,郵便番号,住所1,住所2,電話\r\n"
                                "佐藤 健太,サトウ ケンタ,154-0015,東京都世田谷区桜新町1-2-3,,03-1234-5678\r\n"
                                "髙橋 美咲,タカハシ ミサキ,220-0012,神奈川県横浜市西区みなとみらい2-2-1,,045-222-1111\r\n"
                                "伊藤 大輔,イトウ ダイスケ,460-0008,愛知県名古屋市中区栄3-4-5,,052-111-2222\r\n"
                                "佐藤健太,ｻﾄｳ ｹﾝﾀ,154-0015,東京都世田谷区桜新町１－２－３,,03-1234-5678\r\n"
                                "高橋 美咲,タカハシ ミサキ,220-0012,神奈川県横浜市西区みなとみらい2-2-1,,045-222-1111\r\n"
                                "渡辺 ひな,ワタナベ ヒナ,060-0001,北海道札幌市中央区北一条西2丁目,,011-222-3333\r\n"
                                "伊藤　大輔,ｲﾄｳ ﾀﾞｲｽｹ,460-0008,愛知県名古屋市中区栄3-4-5,,052-111-2222\r\n"
                                "佐藤　健太,さとう けんた,530-0001,大阪府大阪市北区梅田3-1,,06-6345-0000\r\n"
                                "小林 誠,コバヤシ マコト,812-0012,福岡県福岡市博多区博多駅前1-1,,092-400-0000\r\n"
                                "山田 陽菜,ヤマダ ヒナ,606-0801,京都府京都市左京区下鴨1,,075-701-0001\r\n");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    ASSERT_TRUE(running::TakeCsvThroughTheNavigator(program, csv.wstring())) << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 5000);

    // The first run offers the name alone; 佐藤 健太 came in three times,
    // 伊藤 大輔 twice; 髙橋 and 高橋 are two people.
    HWND dialog = OpenAndCheck(program);
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kUsed1, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kDelete, BM_GETCHECK, 0, 0), BST_CHECKED);
    HWND list = ::GetDlgItem(dialog, kList);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }, 10000))
        << running::OtherWindowTexts(program);
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"3|佐藤 健太", L"2|伊藤 大輔"}));
    running::WaitUntilQuiet(program, 2000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "find-duplicates"));

    // 実行 deletes the three extras; a second check finds none.
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 15000)) << running::OtherWindowTexts(program);
    dialog = OpenAndCheck(program);
    ASSERT_NE(dialog, nullptr);
    HWND none = running::WaitForOtherWindow(program, L"重複データは見つかりませんでした");
    ASSERT_NE(none, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(none, WM_COMMAND, kFirstMessageButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(none) || !::IsWindowVisible(none); }, 10000));
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kList, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK))) << "nothing to run";
    Click(dialog, IDCANCEL);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    // One 取り消し brings all three back.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録データの取り消し, 0);
    dialog = OpenAndCheck(program);
    ASSERT_NE(dialog, nullptr);
    list = ::GetDlgItem(dialog, kList);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }, 10000))
        << running::OtherWindowTexts(program);
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"3|佐藤 健太", L"2|伊藤 大輔"}));

    // Deleted again and saved: each person once, the first of each kept.
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 15000));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName}),
              u"佐藤 健太\n髙橋 美咲\n伊藤 大輔\n高橋 美咲\n渡辺 ひな\n小林 誠\n山田 陽菜\n");
}

}  // namespace duplicatecheckprogram
