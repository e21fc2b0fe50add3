// The list's dialogs in the running program, opened from the main window's
// commands as the 表示 menu sends them: the columns dialog shows a column and
// registers the setting under a name, the sort dialog orders by reading, the
// zoom dialog enlarges the list, the send/receive columns dialog opens and
// closes. The saved book keeps columns, order and zoom.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/SampleBook.h"

namespace listdialogsprogram {

constexpr int kYes = 1008;
constexpr int kShownList = 10028, kHiddenList = 10029, kShow = 10030, kRegister = 10025, kSettingNames = 10026;
constexpr int kNameEdit = 12062;
constexpr int kSortItem1 = 10003, kSortUsed1 = 10394;
constexpr int kZoomBox = 10386;
constexpr int kSendRecvKind1 = 10377;
constexpr wchar_t kViewManage[] = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\VIEWMANAGE";
constexpr wchar_t kRegistration[] = L"髙橋家&友人";

// People whose readings are voiced or half-voiced, and 三重県四日市市.
constexpr struct {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* address;
} kPeople[] = {
    {u"髙橋　誠", u"タカハシ マコト", u"三重県四日市市諏訪町1-5"},
    {u"𠮷田　花子", u"ヨシダ ハナコ", u"三重県四日市市安島1-2-3"},
    {u"賀来　健太", u"ガク ケンタ", u"三重県四日市市浜田町4-6"},
    {u"朴　陽子", u"パク ヨウコ", u"三重県四日市市西新地7-1"},
    {u"青木　さくら", u"アオキ サクラ", u"三重県四日市市鵜の森1-4-28"},
};

bool WriteBook(const std::filesystem::path& path)
{
    bool ok = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0 && adltest::FillSampleBook(40) == 40;
    const int line1 = ADL_GetAddrTab2Item(11, 106);
    for (const auto& person : kPeople) {
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(person.name);
        list.Insert(qn::spr::Key::Int(15)).SetText(person.reading);
        list.Insert(qn::spr::Key::Int(line1)).SetText(person.address);
        ok = ok && ADL_ChgRecord(0, 2, values, 0) > 0;
    }
    ok = ok && ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return ok;
}

bool Gone(HWND window)
{
    return pctest::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10000);
}

// Posts a control's notification to its dialog, as the control sends it.
void Notify(HWND dialog, int id, WORD code)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int LineCount(HWND dialog, int list) { return static_cast<int>(SendDlgItemMessageW(dialog, list, LB_GETCOUNT, 0, 0)); }

std::wstring ComboText(HWND combo, int entry)
{
    wchar_t text[64] = {};
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0) < 64)
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
    return text;
}

// Saves what the dialog shows; the program paints it on its own thread.
void Shoot(HWND window, const char* name)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(window), name)) << name;
}

TEST(ListDialogsInProgram, ColumnsSortZoomAndSendReceiveColumnsFromTheMenuCommands)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kViewManage) + L"\\" + kRegistration).c_str());
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"四日市の親戚.qnr";
    ASSERT_TRUE(WriteBook(book));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);

    // 一覧表示項目の設定: the first hidden item is shown after the last column
    // and the setting registered under a name with "&".
    PostMessageW(program.frame, WM_COMMAND, ID_一覧表表示設定, 0);
    HWND columns = running::WaitForOtherWindow(program, L"", 10000, kShownList);
    ASSERT_NE(columns, nullptr) << "the columns dialog opens from its command";
    const int shownBefore = LineCount(columns, kShownList);
    ASSERT_GE(LineCount(columns, kHiddenList), 2) << "an item to show";
    SendDlgItemMessageW(columns, kHiddenList, LB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(columns, kShownList, LB_SETCURSEL, static_cast<WPARAM>(shownBefore - 1), 0);
    Notify(columns, kShow, BN_CLICKED);
    EXPECT_TRUE(pctest::WaitUntil([&] { return LineCount(columns, kShownList) == shownBefore + 1; }, 5000));
    Notify(columns, kRegister, BN_CLICKED);
    HWND entry = running::WaitForOtherWindow(program, L"", 10000, kNameEdit);
    ASSERT_NE(entry, nullptr) << "the name entry 一覧登録";
    SendDlgItemMessageW(entry, kNameEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kRegistration));
    Shoot(entry, "list-registration-name-program");
    PostMessageW(entry, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(entry));
    HWND names = GetDlgItem(columns, kSettingNames);
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(names, CB_GETCOUNT, 0, 0) == 2; }, 5000));
    EXPECT_EQ(ComboText(names, 1), kRegistration);
    Shoot(columns, "list-columns-program");
    PostMessageW(columns, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(columns));

    // 並べ替え: by reading (key 1 only).
    PostMessageW(program.frame, WM_COMMAND, ID_並べ替え, 0);
    HWND sort = running::WaitForOtherWindow(program, L"", 10000, kSortItem1);
    ASSERT_NE(sort, nullptr) << "the sort dialog opens from its command";
    const LRESULT reading = SendDlgItemMessageW(sort, kSortItem1, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(L"フリガナ"));
    ASSERT_GE(reading, 0);
    SendDlgItemMessageW(sort, kSortUsed1, BM_SETCHECK, BST_CHECKED, 0);
    Notify(sort, kSortUsed1, BN_CLICKED);
    SendDlgItemMessageW(sort, kSortItem1, CB_SETCURSEL, static_cast<WPARAM>(reading), 0);
    Notify(sort, kSortItem1, CBN_SELCHANGE);
    Shoot(sort, "list-sort-program");
    PostMessageW(sort, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(sort));

    // 一覧表示倍率の設定: 150 % from the presets.
    PostMessageW(program.frame, WM_COMMAND, ID_一覧表示倍率の設定, 0);
    HWND zoom = running::WaitForOtherWindow(program, L"", 10000, kZoomBox);
    ASSERT_NE(zoom, nullptr) << "the zoom dialog opens from its command";
    const LRESULT preset = SendDlgItemMessageW(zoom, kZoomBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(L"150"));
    ASSERT_GE(preset, 0);
    SendDlgItemMessageW(zoom, kZoomBox, CB_SETCURSEL, static_cast<WPARAM>(preset), 0);
    Notify(zoom, kZoomBox, CBN_SELCHANGE);
    Shoot(zoom, "list-zoom-program");
    PostMessageW(zoom, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(zoom));

    // 一覧表示送受項目の設定: opens on the book's kinds; Cancel.
    PostMessageW(program.frame, WM_COMMAND, ID_一覧表示送受項目の設定, 0);
    HWND sendRecv = running::WaitForOtherWindow(program, L"", 10000, kSendRecvKind1);
    ASSERT_NE(sendRecv, nullptr) << "the send/receive columns dialog opens from its command";
    EXPECT_GE(SendDlgItemMessageW(sendRecv, kSendRecvKind1, CB_GETCOUNT, 0, 0), 2);
    Shoot(sendRecv, "list-sendrecv-columns-program");
    PostMessageW(sendRecv, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Gone(sendRecv));

    Shoot(program.frame, "address-list-dialogs-applied");

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kYes, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};

    // The registration is in the user's settings under its name as typed.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kViewManage) + L"\\" + kRegistration).c_str(), 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    if (key) RegCloseKey(key);
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kViewManage) + L"\\" + kRegistration).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, (std::wstring(kViewManage) + L"\\" + kRegistration).c_str());

    // The saved book: one more column, the zoom, readings in order.
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0), 0);
    EXPECT_EQ(ADL_GetViewZoom(), 150);
    std::vector<std::u16string> readings;
    for (int n = 1; n <= ADL_GetRecordCount(-3, -3, -1); ++n) {
        CSprData value;
        ADL_GetRecordItem(ADL_ChgRdno2Rid(n, -3, -3, -1), 2, 15, value);
        readings.emplace_back(value.Deref().ToText().View());
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    ASSERT_EQ(readings.size(), 45u);
    const auto at = [&](const std::u16string& r) {
        return std::find(readings.begin(), readings.end(), r) - readings.begin();
    };
    // Dictionary order reads ガク as カク and パク as ハク (code order would
    // put them after every カ and ハ).
    EXPECT_LT(at(u"アオキ サクラ"), at(u"ガク ケンタ"));
    EXPECT_LT(at(u"ガク ケンタ"), at(u"カトウ ダイスケ"));
    EXPECT_LT(at(u"パク ヨウコ"), at(u"ハセガワ ケイコ"));
    EXPECT_LT(at(u"ハセガワ ケイコ"), at(u"ハヤシ ショウ"));
}

}  // namespace listdialogsprogram
