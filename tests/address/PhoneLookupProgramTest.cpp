#include <gtest/gtest.h>

#include "AddressProgramKit.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/AdlTestValues.h"

// The phone-number lookup from the address list in the running program: the
// area-code search names the places of the number's exchange, and the place
// chosen fills the address and its postal code.

namespace {

constexpr int kPhoneYesButton = 1008;
constexpr int kAreaList = 10430, kAreaFirstGroup = 10428;
constexpr int kItemName = 14, kItemReading = 15, kItemPostal = 33, kItemLine1 = 34, kItemPhone = 37;

bool WritePhoneBook(const std::filesystem::path& path, const char16_t* phone) {
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0;
    int rid = written ? ADL_ChgRecordItem(0, 2, kItemName, adltest::Text(u"𠮷田 太郎"), 0) : 0;
    written = written && rid > 0 && (rid = ADL_ChgRecordItem(rid, 2, kItemReading, adltest::Text(u"ﾖｼﾀﾞ ﾀﾛｳ"), 0)) > 0 &&
              (rid = ADL_ChgRecordItem(rid, 2, kItemPhone, adltest::Text(phone), 0)) > 0 &&
              ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return written;
}

std::wstring ListText(HWND list, LRESULT row) {
    wchar_t text[256] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) < 256)
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(PhoneLookupProgram, TheAreaCodeSearchFillsTheAddressOfAFullWidthNumber) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"四日市の友人.qnr";
    ASSERT_TRUE(WritePhoneBook(book, u"０５９－３４５－１２３４"));

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);

    // The cursor to the record's postal-code cell (氏名, フリガナ, 敬称, 関係, 〒).
    for (int i = 0; i < 4; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_電話番号検索_一覧画面, 0);
    HWND search = running::WaitForOtherWindow(program, L"", 15000, kAreaList);
    ASSERT_NE(search, nullptr);
    HWND list = GetDlgItem(search, kAreaList);
    // The number's area code and exchange, searched at once.
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) > 10; }, 10000));
    EXPECT_EQ(addressprogram::TextOf(GetDlgItem(search, kAreaFirstGroup)), L"059");
    EXPECT_EQ(ListText(list, 0), L"三重県\u3000四日市市");
    const LRESULT shibata = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(L"三重県\u3000四日市市\u3000芝田"));
    ASSERT_GE(shibata, 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(shibata), 0);
    RedrawWindow(search, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(search), "phone-area-code-search"));
    // A double click on the row chooses it.
    PostMessageW(search, WM_COMMAND, MAKEWPARAM(kAreaList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search); }, 10000));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kPhoneYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kItemName, kItemReading, kItemPostal, kItemLine1, kItemPhone}),
              u"𠮷田 太郎|ﾖｼﾀﾞ ﾀﾛｳ|510-0822|三重県四日市市芝田|059-345-1234\n");
}

}  // namespace

namespace {

// The lookups leave the record alone when nothing fits: a mobile number has
// no area, the list says so and OK stays off.
TEST(PhoneLookupProgram, AMobileNumberHasNoAreaAndNothingIsWritten) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"携帯.qnr";
    ASSERT_TRUE(WritePhoneBook(book, u"090-1234-5678"));

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < 4; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_電話番号検索_一覧画面, 0);
    HWND search = running::WaitForOtherWindow(program, L"", 15000, kAreaList);
    ASSERT_NE(search, nullptr);
    HWND list = GetDlgItem(search, kAreaList);
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 1; }, 10000));
    EXPECT_EQ(ListText(list, 0), L"候補がありません");
    EXPECT_EQ(addressprogram::TextOf(GetDlgItem(search, kAreaFirstGroup)), L"090");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(search, IDOK)));
    RedrawWindow(search, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(search), "phone-area-code-none"));
    PostMessageW(search, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search); }, 10000));

    // Nothing changed, so closing asks nothing.
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kItemPostal, kItemLine1, kItemPhone}), u"||090-1234-5678\n");
}

// The list's 郵便番号検索 on a postal-code cell: the code names one place,
// which goes into address line 1.
TEST(PhoneLookupProgram, ThePostalCodeSearchFillsTheAddressOfTheCode) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"郵便番号.qnr";
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0;
    int rid = written ? ADL_ChgRecordItem(0, 2, kItemName, adltest::Text(u"髙橋 花子"), 0) : 0;
    written = written && rid > 0 && (rid = ADL_ChgRecordItem(rid, 2, kItemPostal, adltest::Text(u"510-0001"), 0)) > 0 &&
              ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    ASSERT_TRUE(written);

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < 4; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    // One place fits: no dialog, the command is done when it returns.
    SendMessageW(program.frame, WM_COMMAND, ID_郵便番号検索_一覧画面, 0);
    EXPECT_TRUE(running::OtherWindows(program).empty());
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "postal-code-search-list"));
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kPhoneYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kItemName, kItemPostal, kItemLine1}), u"髙橋 花子|510-0001|三重県四日市市八田\n");
}

}  // namespace
