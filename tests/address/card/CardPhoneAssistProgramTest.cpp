// The card's button beside the phone field in the running program: the
// area-code search names the places of the record's number, and the place
// chosen gives the record its postal code, the user's address kept.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "app/frame/RunningProgram.h"
#include "engines/addressbook/AdlTestValues.h"

namespace {

constexpr int kPhoneAssistButtonId = 16444, kPhoneContactPagesButton = 7032;
constexpr int kAreaSearchList = 10430, kAreaSearchFirstGroup = 10428;
constexpr int kPhoneItemName = 14, kPhoneItemReading = 15, kPhoneItemPostal = 33, kPhoneItemLine1 = 34,
              kPhoneItemNumber = 37;

struct VisibleControl {
    int id;
    HWND found = nullptr;
};
BOOL CALLBACK FindVisibleControl(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<VisibleControl*>(param);
    if (GetDlgCtrlID(child) != search->id || !IsWindowVisible(child))
        return TRUE;
    search->found = child;
    return FALSE;
}
HWND VisibleControlOf(HWND frame, int id)
{
    VisibleControl search{id};
    EnumChildWindows(frame, &FindVisibleControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring AreaRowText(HWND list, LRESULT row)
{
    wchar_t text[256] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) < 256)
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}

// The area-code search the button opened, once it lists the number's places.
HWND WaitForAreaSearch(running::Program& program)
{
    HWND search = running::WaitForOtherWindow(program, L"", 15000, kAreaSearchList);
    if (search && !pctest::WaitUntil(
                      [&] { return SendMessageW(GetDlgItem(search, kAreaSearchList), LB_GETCOUNT, 0, 0) > 10; }, 10000))
        return nullptr;
    return search;
}

TEST(CardPhoneAssistProgram, ThePhoneButtonGivesTheRecordThePostalCodeOfItsExchange)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"四日市の親戚.qnr";
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0;
    int rid = written ? ADL_ChgRecordItem(0, 2, kPhoneItemName, adltest::Text(u"𠮷田 三郎"), 0) : 0;
    written = written && rid > 0 &&
              (rid = ADL_ChgRecordItem(rid, 2, kPhoneItemReading, adltest::Text(u"ﾖｼﾀﾞ ｻﾌﾞﾛｳ"), 0)) > 0 &&
              (rid = ADL_ChgRecordItem(rid, 2, kPhoneItemLine1, adltest::Text(u"三重県四日市市芝田1丁目2番3号"), 0)) >
                  0 &&
              (rid = ADL_ChgRecordItem(rid, 2, kPhoneItemNumber, adltest::Text(u"059-345-0000"), 0)) > 0 &&
              ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    ASSERT_TRUE(written);

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    // The stacked card shows the phone on its contact page: 連絡先 shows it.
    HWND contacts = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (contacts = VisibleControlOf(program.frame, kPhoneContactPagesButton)) != nullptr; }, 10000));
    PostMessageW(contacts, BM_CLICK, 0, 0);
    HWND button = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (button = VisibleControlOf(program.frame, kPhoneAssistButtonId)) != nullptr; },
                                  10000));
    HWND postal = VisibleControlOf(program.frame, kPhoneItemPostal);
    ASSERT_NE(postal, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(VisibleControlOf(program.frame, kPhoneItemNumber)) ==
                                                L"059-345-0000"; },
                                  5000));

    // Cancelled: the record stays as it was.
    PostMessageW(button, BM_CLICK, 0, 0);
    HWND search = WaitForAreaSearch(program);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(addressprogram::TextOf(GetDlgItem(search, kAreaSearchFirstGroup)), L"059");
    PostMessageW(search, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search); }, 10000));
    EXPECT_EQ(addressprogram::TextOf(postal), L"");

    // A place chosen: its postal code goes in, the house number stays.
    PostMessageW(button, BM_CLICK, 0, 0);
    search = WaitForAreaSearch(program);
    ASSERT_NE(search, nullptr);
    HWND list = GetDlgItem(search, kAreaSearchList);
    EXPECT_EQ(AreaRowText(list, 0), L"三重県\u3000四日市市");
    const LRESULT shibata = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(L"三重県\u3000四日市市\u3000芝田"));
    ASSERT_GE(shibata, 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(shibata), 0);
    PostMessageW(search, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search); }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(postal) == L"510-0822"; }, 5000))
        << addressprogram::TextOf(postal).size();
    EXPECT_EQ(addressprogram::TextOf(VisibleControlOf(program.frame, kPhoneItemLine1)), L"三重県四日市市芝田1丁目2番3号");
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-phone-button-postal-code"));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1008, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    EXPECT_EQ(addressprogram::RecordsInBook(
                  book, {kPhoneItemName, kPhoneItemReading, kPhoneItemPostal, kPhoneItemLine1, kPhoneItemNumber}),
              u"𠮷田 三郎|ﾖｼﾀﾞ ｻﾌﾞﾛｳ|510-0822|三重県四日市市芝田1丁目2番3号|059-345-0000\n");
}

}  // namespace
