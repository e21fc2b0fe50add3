// The address card in the running program: opened from the address list,
// a new record typed into it is in the book the program saves.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "address/AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/KanaKeyboardProgramKit.h"
#include "app/frame/RunningProgram.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/AdlTestValues.h"

namespace {

constexpr UINT kNewRecord = 32835;
constexpr int kYesButton = 1008;

struct ById {
    int id;
    HWND found = nullptr;
};
BOOL CALLBACK FindById(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<ById*>(param);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
}

HWND ItemControl(HWND card, int item)
{
    ById search{item};
    EnumChildWindows(card, &FindById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

using addressprogram::TextOf;

// The book's records as UTF-8, for a failure message.
std::string Readable(const std::u16string& text)
{
    const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Closes the program and answers はい to the save question.
bool CloseSavingTheBook(running::Program& program)
{
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    if (!question)
        return false;
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    const bool exited = program.process.WaitForExit(30000) == 0u;
    program = running::Program{};
    return exited;
}

// Starts the program on the book and waits until its card shows record 1
// (佐藤　太郎); the name field, or null when it did not come.
HWND OpenShowingFirstRecord(running::Program& program, const std::filesystem::path& book)
{
    HWND grid = nullptr;
    program = addressprogram::LaunchOnBook(book, grid);
    HWND name = nullptr;
    if (!program.frame || !pctest::WaitUntil([&] { return (name = ItemControl(program.frame, 14)) != nullptr; }, 10000))
        return nullptr;
    return pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　太郎"; }, 5000) ? name : nullptr;
}

// Closes the program, which must end without the save question (nothing was
// changed); the question is answered いいえ when it comes all the same.
void ExpectClosedWithoutQuestion(running::Program& program)
{
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    const bool ended = program.process.WaitForExit(15000) == 0u;
    EXPECT_TRUE(ended) << "nothing was changed, yet the program asked";
    if (!ended)
        if (HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか"))
            PostMessageW(question, WM_COMMAND, 1009, 0);
}

TEST(AddressCardProgram, ARecordTypedIntoTheCardIsInTheBook)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"住所録 カード.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 12));

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);

    // The card stands beside the list and shows the first record.
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = ItemControl(program.frame, 14)) != nullptr; }, 10000));
    HWND card = GetParent(GetParent(name));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　太郎"; }, 5000)) << TextOf(name).size();
    RECT listRect{}, cardRect{};
    GetWindowRect(grid, &listRect);
    GetWindowRect(card, &cardRect);
    EXPECT_GE(cardRect.left, listRect.right - 1);

    // A new record from the list: the card shows the blank one.
    // A click into the list makes it the view the commands go to.
    SendMessageW(GetParent(GetParent(grid)), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(program.frame),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    pctest::SendClick(grid, 80, 40);
    PostMessageW(program.frame, WM_COMMAND, kNewRecord, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name).empty(); }, 5000));
    const std::pair<int, std::wstring> typed[] = {
        {14, L"長谷川　美咲"}, {15, L"ハセガワ ミサキ"}, {33, L"514-0004"}, {34, L"三重県津市栄町1-891"}};
    for (const auto& [item, text] : typed) {
        HWND control = ItemControl(card, item);
        ASSERT_NE(control, nullptr) << item;
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        pctest::WaitUntil([] { return false; }, 800);  // each field's commit after its pause
    }
    RedrawWindow(card, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(card), "entry-card-new-record"));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "entry-card-with-list");

    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 15, 34});
    EXPECT_NE(records.find(u"長谷川　美咲|ハセガワ ミサキ|三重県津市栄町1-891\n"), std::u16string::npos)
        << records.size() << " characters of records";
    // One new record, not one per field.
    EXPECT_EQ(std::count(records.begin(), records.end(), u'\n'), 13);
}

TEST(AddressCardProgram, JointNamesTypedOnTheirPagesAreInTheBook)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"連名.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 4));

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    HWND show = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (show = ItemControl(program.frame, 16435)) != nullptr; }, 10000));
    HWND name = ItemControl(program.frame, 14);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　太郎"; }, 5000));
    // Joint name 1's row stays hidden until the joint names are shown.
    for (int hidden : {18, 19, 20}) {
        HWND control = ItemControl(program.frame, hidden);
        ASSERT_NE(control, nullptr) << hidden;
        EXPECT_FALSE(IsWindowVisible(control)) << hidden;
    }
    // The joint-names button adds the page of joint names 2-4.
    SendMessageW(show, BM_CLICK, 0, 0);
    HWND second = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (second = ItemControl(program.frame, 21)) != nullptr; }, 5000));
    const std::pair<int, std::wstring> typed[] = {{18, L"花子"}, {21, L"一郎"}};
    for (const auto& [item, text] : typed) {
        HWND control = ItemControl(program.frame, item);
        ASSERT_NE(control, nullptr) << item;
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        pctest::WaitUntil([] { return false; }, 800);
    }
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "entry-card-joint-names-program"));

    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 18, 21});
    EXPECT_NE(records.find(u"佐藤　太郎|花子|一郎\n"), std::u16string::npos) << records.size();
    EXPECT_EQ(std::count(records.begin(), records.end(), u'\n'), 4);
}

// The postal-code button fills whichever side is missing from the postal
// dictionary shipped beside the program, and the record keeps what it wrote.
TEST(AddressCardProgram, ThePostalButtonFillsTheAddressAndTheCode)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"郵便番号.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));

    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    HWND postal = ItemControl(program.frame, 33);
    HWND line1 = ItemControl(program.frame, 34);
    ASSERT_NE(postal, nullptr);
    ASSERT_NE(line1, nullptr);
    HWND button = ItemControl(program.frame, 16394);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowEnabled(button));
    const auto clickPostalButton = [&] { SendMessageW(button, BM_CLICK, 0, 0); };
    const auto type = [](HWND control, const wchar_t* text) {
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        pctest::WaitUntil([] { return false; }, 800);
    };

    // A code with no address: the address comes from the dictionary.
    type(line1, L"");
    type(postal, L"514-0006");
    clickPostalButton();
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(line1) == L"三重県津市広明町"; }, 5000)) << TextOf(line1).size();

    // An address with no code: the code comes, the house number stays.
    type(postal, L"");
    type(line1, L"三重県四日市市芝田1丁目2-3");
    clickPostalButton();
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(postal) == L"510-0822"; }, 5000)) << TextOf(postal).size();
    EXPECT_EQ(TextOf(line1), L"三重県四日市市芝田1丁目2-3");

    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 33, 34});
    EXPECT_NE(records.find(u"佐藤　太郎|510-0822|三重県四日市市芝田1丁目2-3\n"), std::u16string::npos)
        << records.size();
}

// 郵便番号検索 with the focus in the card's postal-code field, docked
// beside the list and floating over it: the card's address is searched (not
// the list's cell, which stands on the name) and the code's place goes into
// the card's address line 1 and into the book. Nothing is typed: the card's
// own lookup after a typed code is not what is tested. The command has no
// menu entry or key of its own outside the list's cell menus: it is sent.
TEST(AddressCardProgram, ThePostalCodeSearchFillsTheAddressOfTheFocusedCard)
{
    constexpr int kName = 14, kReading = 15, kPostal = 33, kLine1 = 34;
    struct Form {
        const char* shot;
        bool floating;
        const char16_t* name;
        const char16_t* reading;
        const wchar_t* code;
        const wchar_t* place;
    };
    const Form forms[] = {
        {"entry-card-postal-search-docked", false, u"青木　一郎", u"ｱｵｷ ｲﾁﾛｳ", L"514-0006", L"三重県津市広明町"},
        {"entry-card-postal-search-floating", true, u"井上　二郎", u"ｲﾉｳｴ ｼﾞﾛｳ", L"510-0001", L"三重県四日市市八田"},
    };
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"カードの郵便番号検索.qnr";
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0;
    for (const Form& form : forms) {
        const std::wstring code(form.code);
        int rid = written ? ADL_ChgRecordItem(0, 2, kName, adltest::Text(form.name), 0) : 0;
        written = rid > 0 && (rid = ADL_ChgRecordItem(rid, 2, kReading, adltest::Text(form.reading), 0)) > 0 &&
                  ADL_ChgRecordItem(rid, 2, kPostal, adltest::Text(std::u16string(code.begin(), code.end())), 0) > 0;
    }
    written = written && ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    ASSERT_TRUE(written);

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(grid, nullptr);
    const DWORD thread = GetWindowThreadProcessId(program.frame, nullptr);
    const auto focusIn = [&](HWND field) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus == field;
    };
    for (const Form& form : forms) {
        const std::wstring name(form.name, form.name + std::char_traits<char16_t>::length(form.name));
        HWND card = program.frame;
        if (form.floating) {
            // The docked card follows the list first: nothing of the move
            // is left to reach the floating card once it is up.
            SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
            ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(ItemControl(card, kName)) == name; }, 10000));
            PostMessageW(program.frame, WM_COMMAND, ID_カード画面設定_ポップアップ, 0);
            card = running::WaitForOtherWindow(program, L"カード切替", 10000);
            ASSERT_NE(card, nullptr) << "the card does not float";
            // The card opens with the focus on the name; the list, widened
            // under it, takes its cell again after a moment, which must not
            // undo what the card's field says.
            ASSERT_TRUE(pctest::WaitUntil([&] { return focusIn(ItemControl(card, kName)); }, 10000));
        }
        ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(ItemControl(card, kName)) == name; }, 10000))
            << form.shot << ": " << running::Utf8(TextOf(ItemControl(card, kName)));
        HWND postal = ItemControl(card, kPostal);
        HWND line1 = ItemControl(card, kLine1);
        ASSERT_TRUE(postal && line1) << form.shot;
        ASSERT_EQ(TextOf(postal), form.code) << form.shot;
        pctest::SendClick(postal, 5, 5);
        ASSERT_TRUE(pctest::WaitUntil([&] { return focusIn(postal); }, 5000)) << form.shot << ": no focus";
        // One place fits: no dialog, the command is done when it returns.
        SendMessageW(program.frame, WM_COMMAND, ID_郵便番号検索_一覧画面, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(line1) == form.place; }, 5000))
            << form.shot << ": " << running::Utf8(TextOf(line1));
        EXPECT_EQ(TextOf(postal), form.code) << form.shot;
        RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RedrawWindow(card, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {card}), form.shot);
        if (form.floating) {
            // Docked again, as a new user has it.
            PostMessageW(program.frame, WM_COMMAND, ID_カード画面設定_ポップアップ, 0);
            EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(card); }, 5000));
        }
    }
    ASSERT_TRUE(CloseSavingTheBook(program));
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kName, kPostal, kLine1}),
              u"青木　一郎|514-0006|三重県津市広明町\n井上　二郎|510-0001|三重県四日市市八田\n");
}

// Where a postal code belongs to several places (510-0000: 四日市市, 朝日町
// and 川越町), or an address to several codes (大通西), the postal-code
// dialog lists them and the place chosen goes in; the user's address stays.
TEST(AddressCardProgram, WhereSeveralPlacesFitThePostalButtonListsThemToChoose)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"郵便番号候補.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));

    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    HWND postal = ItemControl(program.frame, 33);
    HWND line1 = ItemControl(program.frame, 34);
    HWND button = ItemControl(program.frame, 16394);
    ASSERT_TRUE(postal && line1 && button);
    const auto type = [](HWND control, const wchar_t* text) {
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        pctest::WaitUntil([] { return false; }, 800);
    };
    constexpr int kResults = 1008;
    // Presses the button (posted: the dialog is modal) and waits for the list.
    const auto openChoice = [&](int rows) -> HWND {
        PostMessageW(button, BM_CLICK, 0, 0);
        HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kResults);
        if (!dialog)
            return nullptr;
        HWND list = GetDlgItem(dialog, kResults);
        EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows; }, 5000))
            << SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
        return dialog;
    };
    const auto choose = [&](HWND dialog, int row) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        EXPECT_TRUE(pctest::SendWithBufferInProcess(GetDlgItem(dialog, kResults), LVM_SETITEMSTATE,
                                                    static_cast<WPARAM>(row), &item, sizeof item, nullptr));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 5000));
    };

    // A code of three places and no address: nothing is written until one is chosen.
    type(line1, L"");
    type(postal, L"510-0000");
    HWND dialog = openChoice(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(line1), L"");
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "entry-card-postal-choice");
    choose(dialog, 2);
    const std::vector<std::wstring> places = {L"三重県四日市市", L"三重県三重郡朝日町", L"三重県三重郡川越町"};
    EXPECT_TRUE(pctest::WaitUntil([&] { return !TextOf(line1).empty(); }, 5000));
    const std::wstring chosen = TextOf(line1);
    EXPECT_NE(std::find(places.begin(), places.end(), chosen), places.end()) << chosen.size();
    EXPECT_EQ(TextOf(postal), L"510-0000");

    // Cancelled: nothing changes.
    type(line1, L"");
    dialog = openChoice(3);
    ASSERT_NE(dialog, nullptr);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 5000));
    pctest::WaitUntil([] { return false; }, 500);
    EXPECT_EQ(TextOf(line1), L"");

    // An address of two codes: the code chosen goes in, the address stays as typed.
    type(postal, L"");
    type(line1, L"北海道札幌市中央区大通西");
    dialog = openChoice(2);
    ASSERT_NE(dialog, nullptr);
    choose(dialog, 1);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !TextOf(postal).empty(); }, 5000));
    const std::wstring code = TextOf(postal);
    EXPECT_TRUE(code == L"060-0042" || code == L"064-0820") << std::string(code.begin(), code.end());
    EXPECT_EQ(TextOf(line1), L"北海道札幌市中央区大通西");

    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 33, 34});
    const std::u16string expected = u"佐藤　太郎|" + std::u16string(code.begin(), code.end()) + u"|北海道札幌市中央区大通西\n";
    EXPECT_NE(records.find(expected), std::u16string::npos) << Readable(records);
}

// The tabbed card in the program: カード切替 shows it, 勤務先 moves the
// address fields to the work address, and what is typed on either address
// is in the saved book and shows again when the book is opened again.
TEST(AddressCardProgram, BothAddressesTypedOnTheTabbedCardSurviveSaveAndReopen)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"タブ カード.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    const auto type = [](HWND control, const wchar_t* text) {
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        pctest::WaitUntil([] { return false; }, 800);  // the commit after the pause
    };
    // Opens the program on the book and switches its card to the tabs.
    const auto openTabbed = [&](running::Program& program) {
        ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
        HWND layout = ItemControl(program.frame, 16690);
        ASSERT_NE(layout, nullptr);
        // The card comes back in the form last chosen.
        if (!ItemControl(program.frame, 16404))
            SendMessageW(layout, BM_CLICK, 0, 0);
        // The memo is on the 住所 tab's page only.
        ASSERT_TRUE(pctest::WaitUntil([&] { return ItemControl(program.frame, 36) != nullptr; }, 5000));
        WaitForInputIdle(program.process.Handle(), 5000);
    };

    running::Program program;
    openTabbed(program);
    if (HasFatalFailure()) return;
    HWND line1 = ItemControl(program.frame, 34);
    ASSERT_NE(line1, nullptr);
    type(line1, L"三重県津市広明町13番地");
    SendMessageW(ItemControl(program.frame, 16428), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return GetDlgCtrlID(line1) == 50; }, 5000));
    HWND company = ItemControl(program.frame, 46);
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(IsWindowVisible(company));
    type(ItemControl(program.frame, 49), L"1006590");
    type(line1, L"東京都千代田区丸の内1-9-1");
    type(ItemControl(program.frame, 51), L"グラントウキョウノースタワー");
    // Typed into the edit of the choice box (a text set from outside tells
    // the box nothing).
    HWND companyEdit = GetWindow(company, GW_CHILD);
    SendMessageW(companyEdit, EM_SETSEL, 0, -1);
    SendMessageW(companyEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"株式会社 髙橋製作所"));
    pctest::WaitUntil([] { return false; }, 800);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-tab-program"));
    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34, 49, 50, 51, 46});
    EXPECT_NE(records.find(u"佐藤　太郎|三重県津市広明町13番地|100-6590|東京都千代田区丸の内1-9-1|"
                           u"グラントウキョウノースタワー|株式会社 髙橋製作所\n"),
              std::u16string::npos)
        << Readable(records);

    // Opened again: the work address shows on the tabbed card.
    openTabbed(program);
    if (HasFatalFailure()) return;
    SendMessageW(ItemControl(program.frame, 16428), BM_CLICK, 0, 0);
    HWND shown = nullptr;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return (shown = ItemControl(program.frame, 50)) != nullptr && TextOf(shown) == L"東京都千代田区丸の内1-9-1"; },
        5000));
    // The stacked card again for the tests that follow; nothing was changed,
    // so the program ends without asking to save.
    SendMessageW(ItemControl(program.frame, 16690), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemControl(program.frame, 16404) == nullptr; }, 5000));
    ExpectClosedWithoutQuestion(program);
}

// The greeting typed on the 送受 tab in the program is in the saved book; the
// tabbed card chosen with カード切替 and the greeting page chosen on the tab
// come back when the program starts again, showing the greeting.
TEST(AddressCardProgram, AGreetingAndTheTabbedCardSurviveARestart)
{
    constexpr int kTabControl = 16404, kGreetingCheck = 16885, kGreeting = 16454, kFirstYear = 16785;
    constexpr int kMimaiTab = 4;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"ひと言.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    const std::wstring greeting = L"昨年はお世話になりました。本年もよろしくお願いいたします。";
    // Opens the program on the book; true when the card came up tabbed.
    const auto open = [&](running::Program& program) {
        EXPECT_NE(OpenShowingFirstRecord(program, book), nullptr);
        return ItemControl(program.frame, kTabControl) != nullptr;
    };
    const auto switchLayout = [&](running::Program& program, bool toTabbed) {
        SendMessageW(ItemControl(program.frame, 16690), BM_CLICK, 0, 0);
        EXPECT_TRUE(pctest::WaitUntil(
            [&] { return (ItemControl(program.frame, kTabControl) != nullptr) == toTabbed; }, 5000));
        WaitForInputIdle(program.process.Handle(), 5000);
    };
    // An item of the greeting page (the name page and the grid use some of its ids).
    const auto greetingItem = [&](running::Program& program, int id) {
        return GetDlgItem(GetParent(ItemControl(program.frame, kGreeting)), id);
    };
    // A click on the 送受 tab of the card's tab control.
    const auto showMimaiTab = [&](running::Program& program) {
        HWND tabs = ItemControl(program.frame, kTabControl);
        ASSERT_NE(tabs, nullptr);
        RECT rect{};
        ASSERT_TRUE(pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, kMimaiTab, &rect, sizeof rect, nullptr));
        pctest::SendClick(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ASSERT_TRUE(pctest::WaitUntil([&] { return ItemControl(program.frame, kGreetingCheck) != nullptr; }, 5000));
    };

    running::Program program;
    // Another test may have left the tabbed card chosen.
    if (open(program))
        switchLayout(program, false);
    switchLayout(program, true);
    showMimaiTab(program);
    if (HasFatalFailure()) return;
    HWND check = ItemControl(program.frame, kGreetingCheck);
    if (SendMessageW(check, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageW(check, BM_CLICK, 0, 0);
    HWND field = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (field = ItemControl(program.frame, kGreeting)) != nullptr; }, 5000));
    const std::wstring yearText = TextOf(greetingItem(program, kFirstYear));
    const int year = _wtoi(yearText.c_str());
    ASSERT_GE(year, 1990) << yearText.size();
    // The year's greeting, then the two years after it.
    const std::wstring later[] = {L"寒中お見舞い申し上げます", L"𠮷日に伺います　髙橋"};
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(greeting.c_str()));
    for (int i = 0; i < 2; ++i)
        SendMessageW(ItemControl(program.frame, kGreeting + 1 + i), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(later[i].c_str()));
    pctest::WaitUntil([] { return false; }, 800);  // the commit after the pause
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-page-greeting-program"));
    ASSERT_TRUE(CloseSavingTheBook(program));

    // In the book: record 1's New Year greeting of that year.
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0), 0);
    CSprString stored;
    const int top = ADL_GetRidTop(-2, -2, -2);
    EXPECT_EQ(ADL_GetMimaiComment(top, 1, year, stored), 0);
    CSprString storedLater[2];
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ADL_GetMimaiComment(top, 1, year + 1 + i, storedLater[i]), 0);
    ADL_AppTerm();
    EXPECT_EQ(stored.Str(), std::u16string(greeting.begin(), greeting.end())) << Readable(stored.Str());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(storedLater[i].Str(), std::u16string(later[i].begin(), later[i].end()))
            << Readable(storedLater[i].Str());

    // Started again: the card is tabbed at once and the tab shows the
    // greeting page, on the year of the cards being written (next year's
    // from September on); stepped back, the greeting typed is there.
    EXPECT_TRUE(open(program));
    showMimaiTab(program);
    if (HasFatalFailure()) return;
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const int cardYear = today.wMonth >= 9 ? today.wYear + 1 : today.wYear;
    int shownYear = 0;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return (shownYear = _wtoi(TextOf(greetingItem(program, kFirstYear)).c_str())) == cardYear; }, 5000))
        << shownYear;
    for (int step = 0; step < 5 && shownYear > year; ++step) {
        SendMessageW(greetingItem(program, 16685), BM_CLICK, 0, 0);
        pctest::WaitUntil(
            [&] { return _wtoi(TextOf(greetingItem(program, kFirstYear)).c_str()) == shownYear - 1; }, 3000);
        shownYear = _wtoi(TextOf(greetingItem(program, kFirstYear)).c_str());
    }
    EXPECT_EQ(shownYear, year);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return (field = ItemControl(program.frame, kGreeting)) != nullptr && TextOf(field) == greeting; }, 5000));
    // Back to the grid and the stacked card for the tests that follow.
    SendMessageW(ItemControl(program.frame, kGreetingCheck), BM_CLICK, 0, 0);
    switchLayout(program, false);
    ExpectClosedWithoutQuestion(program);
}

// The name page's buttons step through the list in the program: the number
// follows, the steps that cannot move are greyed, 新規 goes to the blank
// record (shown as 新規) and the name field gets the focus.
TEST(AddressCardProgram, TheNamePageStepsThroughTheRecords)
{
    constexpr int kFirst = 16685, kNext = 16687, kLast = 16688, kNumber = 16416, kNewLabel = 16414, kNew = 16437;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"移動.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    running::Program program;
    HWND name = OpenShowingFirstRecord(program, book);
    ASSERT_NE(name, nullptr);
    const auto button = [&](int id) { return ItemControl(program.frame, id); };
    const auto click = [&](int id) { PostMessageW(button(id), BM_CLICK, 0, 0); };
    EXPECT_EQ(TextOf(button(kNumber)), L"1");
    EXPECT_FALSE(IsWindowEnabled(button(kFirst)));

    click(kNext);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"鈴木　健太"; }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(button(kNumber)) == L"2"; }, 5000));
    EXPECT_TRUE(IsWindowEnabled(button(kFirst)));
    click(kLast);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(button(kNumber)) == L"3"; }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindowEnabled(button(kLast)); }, 5000));
    EXPECT_FALSE(IsWindowEnabled(button(kNext)));
    click(kNew);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name).empty(); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(button(kNewLabel)) != FALSE; }, 5000));
    EXPECT_FALSE(IsWindowVisible(button(kNumber)));
    EXPECT_FALSE(IsWindowEnabled(button(kNew)));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-page-name-new-record"));
    click(kFirst);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　太郎"; }, 5000));

    // Moving changes nothing: the program ends without asking to save.
    ExpectClosedWithoutQuestion(program);
}

// The name page's text-size menu in the program: 特大 makes the card's
// pages again in larger text; a record typed into them is in the book, with
// the date of the change shown under the addressee; the size comes back at
// the next start, and 標準 takes it back.
TEST(AddressCardProgram, TheTextSizeChosenOnTheNamePageComesBackAtTheNextStart)
{
    constexpr int kTextSize = 16689, kLastUpdate = 16785;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"文字サイズ.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    const auto heightOf = [](HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return static_cast<int>(r.bottom - r.top);
    };
    // Drops the menu and picks its n-th entry (標準, 大きめ, 特大 from the top).
    const auto choose = [&](running::Program& program, int entry, const char* screenshot) {
        PostMessageW(ItemControl(program.frame, kTextSize), BM_CLICK, 0, 0);
        HWND menu = pctest::WaitForProcessWindow(program.process.Id(), "#32768", 5000);
        if (!menu) return false;
        if (screenshot)
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), screenshot);
        for (int i = 0; i < entry; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        return pctest::WaitUntil([&] { return !pctest::FindProcessWindow(program.process.Id(), "#32768"); }, 5000);
    };

    running::Program program;
    HWND name = OpenShowingFirstRecord(program, book);
    ASSERT_NE(name, nullptr);
    // Another run may have left a size chosen.
    ASSERT_TRUE(choose(program, 1, nullptr));
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = ItemControl(program.frame, 14)) != nullptr; }, 5000));
    pctest::WaitUntil([] { return false; }, 300);
    name = ItemControl(program.frame, 14);
    const int standard = heightOf(name);
    ASSERT_GT(standard, 0);

    ASSERT_TRUE(choose(program, 3, "card-text-size-menu"));
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return (name = ItemControl(program.frame, 14)) != nullptr && heightOf(name) > standard; }, 5000))
        << heightOf(name) << " against " << standard;
    EXPECT_EQ(TextOf(name), L"佐藤　太郎");
    // The pane's bar is there exactly while the card is wider than the pane
    // (how wide the pane is depends on the window's place kept by earlier runs).
    const auto barFollowsTheCardsWidth = [&] {
        HWND cardWindow = GetParent(GetParent(name));
        HWND paneWindow = GetParent(cardWindow);
        RECT cardRect{}, paneClient{};
        GetWindowRect(cardWindow, &cardRect);
        GetClientRect(paneWindow, &paneClient);
        const bool bar = (GetWindowLongW(paneWindow, GWL_STYLE) & WS_HSCROLL) != 0;
        return bar == (cardRect.right - cardRect.left > paneClient.right);
    };
    HWND card = GetParent(GetParent(name));
    HWND pane = GetParent(card);
    EXPECT_TRUE(pctest::WaitUntil(barFollowsTheCardsWidth, 5000));
    // Wider than its pane, the card scrolls: the pane's bar brings the right
    // edge (the text-size button) into view.
    if (GetWindowLongW(pane, GWL_STYLE) & WS_HSCROLL) {
        RECT paneRect{}, buttonRect{};
        GetWindowRect(pane, &paneRect);
        SendMessageW(pane, WM_HSCROLL, SB_PAGEDOWN, 0);
        GetWindowRect(ItemControl(program.frame, kTextSize), &buttonRect);
        EXPECT_LE(buttonRect.right, paneRect.right);
        RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-text-size-scrolled"));
        SendMessageW(pane, WM_HSCROLL, SB_PAGEUP, 0);
        // Scrolled back to the left, the honorific field is cut at the pane's
        // edge; a click into it brings all of it into view.
        HWND honorific = ItemControl(program.frame, 16);
        ASSERT_NE(honorific, nullptr);
        RECT honorificRect{};
        GetWindowRect(honorific, &honorificRect);
        GetWindowRect(pane, &paneRect);
        EXPECT_GT(honorificRect.right, paneRect.right);
        HWND honorificEdit = GetWindow(honorific, GW_CHILD);
        pctest::SendClick(honorificEdit ? honorificEdit : honorific, 4, 6);
        EXPECT_TRUE(pctest::WaitUntil(
            [&] {
                GetWindowRect(honorific, &honorificRect);
                return honorificRect.right <= paneRect.right;
            },
            5000))
            << honorificRect.right << " against " << paneRect.right;
        SendMessageW(pane, WM_HSCROLL, SB_PAGEUP, 0);
    }

    // A new record in the large card.
    PostMessageW(program.frame, WM_COMMAND, kNewRecord, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(ItemControl(program.frame, 14)).empty(); }, 5000));
    EXPECT_EQ(TextOf(ItemControl(program.frame, kLastUpdate)), L"");
    const std::pair<int, std::wstring> typed[] = {
        {14, L"𠮷田　三郎"}, {15, L"ヨシダ サブロウ"}, {33, L"510-0085"}, {34, L"三重県四日市市諏訪町1番5号"}};
    for (const auto& [item, text] : typed) {
        HWND control = ItemControl(program.frame, item);
        ASSERT_NE(control, nullptr) << item;
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        pctest::WaitUntil([] { return false; }, 800);
    }
    std::wstring date;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return !(date = TextOf(ItemControl(program.frame, kLastUpdate))).empty(); }, 5000));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-text-size-large"));
    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 15, 33, 34, 176});
    const std::u16string shownDate(date.begin(), date.end());
    EXPECT_NE(records.find(u"𠮷田　三郎|ヨシダ サブロウ|510-0085|三重県四日市市諏訪町1番5号|" + shownDate + u"\n"),
              std::u16string::npos)
        << Readable(records);
    EXPECT_EQ(std::count(records.begin(), records.end(), u'\n'), 4);

    // Started again: the card is large at once; 標準 makes it as it was.
    name = OpenShowingFirstRecord(program, book);
    ASSERT_NE(name, nullptr);
    EXPECT_GT(heightOf(name), standard);
    EXPECT_TRUE(choose(program, 1, nullptr));
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return (name = ItemControl(program.frame, 14)) != nullptr && heightOf(name) == standard; }, 5000));
    // The standard card's bar follows its width too.
    EXPECT_TRUE(pctest::WaitUntil(barFollowsTheCardsWidth, 5000));
    ExpectClosedWithoutQuestion(program);
}

// The floating card in the program: moved and closed, it opens again where
// it was left, also at the next start; a name typed into it is in the book.
TEST(AddressCardProgram, TheFloatingCardOpensWhereItWasLeft)
{
    constexpr UINT kCardOnOff = 32992;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"カード型編集.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    const auto open = [&](running::Program& program) {
        PostMessageW(program.frame, WM_COMMAND, kCardOnOff, 0);
        return running::WaitForOtherWindow(program, L"カード切替", 10000);
    };
    const auto close = [&](running::Program& program, HWND floating) {
        PostMessageW(program.frame, WM_COMMAND, kCardOnOff, 0);
        return pctest::WaitUntil([&] { return !IsWindow(floating); }, 5000);
    };
    const auto placeOf = [](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return POINT{r.left, r.top};
    };

    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    HWND floating = open(program);
    ASSERT_NE(floating, nullptr);
    const POINT first = placeOf(floating);
    const POINT moved{first.x - 60, first.y + 60};
    SetWindowPos(floating, nullptr, moved.x, moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND name = ItemControl(floating, 14);
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"髙橋　一郎"));
    pctest::WaitUntil([] { return false; }, 800);
    ASSERT_TRUE(close(program, floating));
    floating = open(program);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(placeOf(floating).x, moved.x);
    EXPECT_EQ(placeOf(floating).y, moved.y);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {floating}), "entry-card-floating-kept"));
    ASSERT_TRUE(close(program, floating));
    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14});
    EXPECT_NE(records.find(u"髙橋　一郎\n"), std::u16string::npos) << Readable(records);

    // The next start: the same place; put back where it first stood.
    HWND grid = nullptr;
    program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(ItemControl(program.frame, 14)) == L"髙橋　一郎"; }, 10000));
    floating = open(program);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(placeOf(floating).x, moved.x);
    EXPECT_EQ(placeOf(floating).y, moved.y);
    SetWindowPos(floating, nullptr, first.x, first.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(close(program, floating));
    ExpectClosedWithoutQuestion(program);
}

// The floating card belongs to the address-book mode: a switch to a card
// mode closes it. With the floating form chosen it comes back with the
// list; chosen from the menu once more, the card docks again.
TEST(AddressCardProgram, AModeSwitchClosesTheFloatingCardAndTheListBringsItBack)
{
    constexpr UINT kPopupForm = ID_カード画面設定_ポップアップ;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"三重県津市の名簿.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    PostMessageW(program.frame, WM_COMMAND, kPopupForm, 0);
    HWND floating = running::WaitForOtherWindow(program, L"カード切替", 10000);
    ASSERT_NE(floating, nullptr);

    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(floating); }, 10000)) << "the card stays over the front side";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "entry-card-floating-mode-switch"));

    PostMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::ListOf(program.frame) != nullptr; }, 10000));
    floating = running::WaitForOtherWindow(program, L"カード切替", 10000);
    ASSERT_NE(floating, nullptr) << "the card does not come back with the list";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {floating}),
                                       "entry-card-floating-back-with-list"));

    // Docked again, as a new user has it.
    PostMessageW(program.frame, WM_COMMAND, kPopupForm, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(floating); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemControl(program.frame, 14) != nullptr; }, 5000));
    ExpectClosedWithoutQuestion(program);
}

// A record deleted from the list takes the card to the record the list now
// stands on, and the card follows the list again afterwards: the command
// keeps the card from chasing the list only while it runs.
TEST(AddressCardProgram, AfterADeleteTheCardShowsTheRecordTheListStandsOnAndFollowsIt)
{
    constexpr UINT kDeleteCurrentNow = 32917;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"三重県四日市市の名簿.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 4));
    const std::u16string names = addressprogram::RecordsInBook(book, {14});
    std::vector<std::wstring> name;
    for (size_t at = 0, end; (end = names.find(u'\n', at)) != std::u16string::npos; at = end + 1)
        name.emplace_back(names.begin() + static_cast<std::ptrdiff_t>(at), names.begin() + static_cast<std::ptrdiff_t>(end));
    ASSERT_EQ(name.size(), 4u);
    running::Program program;
    HWND field = OpenShowingFirstRecord(program, book);
    ASSERT_NE(field, nullptr);
    HWND grid = addressprogram::ListOf(program.frame);
    ASSERT_NE(grid, nullptr);

    PostMessageW(program.frame, WM_COMMAND, kDeleteCurrentNow, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(field) == name[1]; }, 5000)) << "the card shows the next record";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-follows-after-delete"));
    PostMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(field) == name[2]; }, 5000)) << "the card follows the list";

    // The book changed: closed without saving it.
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

// The tabbed card's フリー tab has the button that renames the user items:
// it opens the main window's dialog, and the captions on the tab follow.
TEST(AddressCardProgram, TheFreeTabRenamesTheUserItemsAndItsCaptionsFollow)
{
    constexpr int kTabControl = 16404, kLayoutButton = 16690, kFreeTab = 5;
    constexpr int kFirstMemo = 112, kItemNamesButton = 16686, kFirstCaption = 16785, kFirstMemoName = 12045;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"髙橋家のメモ.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    const auto tabbed = [&] { return ItemControl(program.frame, kTabControl) != nullptr; };
    const auto switchLayout = [&](bool toTabbed) {
        SendMessageW(ItemControl(program.frame, kLayoutButton), BM_CLICK, 0, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return tabbed() == toTabbed; }, 5000));
        WaitForInputIdle(program.process.Handle(), 5000);
    };
    if (!tabbed())
        switchLayout(true);
    HWND tabs = ItemControl(program.frame, kTabControl);
    ASSERT_NE(tabs, nullptr);
    RECT rect{};
    ASSERT_TRUE(pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, kFreeTab, &rect, sizeof rect, nullptr));
    pctest::SendClick(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    HWND memo = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (memo = ItemControl(program.frame, kFirstMemo)) != nullptr; }, 5000));
    HWND page = GetParent(memo);
    HWND button = GetDlgItem(page, kItemNamesButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));

    PostMessageW(button, BM_CLICK, 0, 0);
    HWND names = running::WaitForOtherWindow(program, L"", 10000, kFirstMemoName);
    ASSERT_NE(names, nullptr) << "the user item names dialog";
    const std::wstring renamed = L"𠮷日の贈答記録";
    SendMessageW(GetDlgItem(names, kFirstMemoName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(renamed.c_str()));
    PostMessageW(names, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(names) || !IsWindowVisible(names); }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(GetDlgItem(page, kFirstCaption)) == renamed; }, 5000))
        << "the first memo's caption on the tab";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-free-tab-item-names"));

    // Back to the stacked card for the tests that follow; the renamed item
    // is not kept.
    switchLayout(false);
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか"))
        PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

// Characters code page 932 has no form for (𠮷 is a surrogate pair), typed
// into the card as the keyboard and the input method deliver them, reach the
// record and come back when the book is opened again; 髙 and half-width kana
// ride along unchanged.
TEST(AddressCardProgram, TypedCharactersOutsideCodePage932SurviveSaveAndReopen)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"髙橋家.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    struct Field {
        int item;
        UINT message;  // how the characters arrive
        std::wstring typed;
    };
    const Field fields[] = {
        {14, WM_CHAR, L"𠮷田　髙志"},
        {34, WM_IME_CHAR, L"三重県四日市市𠮷沢町1-2 ﾊﾟｰｸﾊｲﾂ"},
    };

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = ItemControl(program.frame, 14)) != nullptr; }, 10000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　太郎"; }, 5000));
    for (const Field& field : fields) {
        HWND control = ItemControl(program.frame, field.item);
        ASSERT_NE(control, nullptr) << field.item;
        SendMessageW(control, EM_SETSEL, 0, -1);
        running::PostTypedText(control, field.typed, field.message);
        EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(control) == field.typed; }, 5000))
            << field.item << ": " << Readable(std::u16string(TextOf(control).begin(), TextOf(control).end()));
        pctest::WaitUntil([] { return false; }, 800);  // the field's commit after its pause
    }
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "entry-card-typed-surrogates"));
    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34});
    EXPECT_NE(records.find(u"𠮷田　髙志|三重県四日市市𠮷沢町1-2 ﾊﾟｰｸﾊｲﾂ\n"), std::u16string::npos) << Readable(records);

    // Opened again, the card shows what was typed.
    program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = ItemControl(program.frame, 14)) != nullptr; }, 10000));
    for (const Field& field : fields) {
        HWND control = ItemControl(program.frame, field.item);
        ASSERT_NE(control, nullptr) << field.item;
        EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(control) == field.typed; }, 5000)) << field.item;
    }
    running::Close(program);
}


// The place-name candidates in the program: typing a prefecture into
// address line 1 lists its municipalities under the field, Down and Enter
// put one after the prefecture, and the popup goes on to its towns. What
// went in is in the saved book.
struct PopupSearch {
    DWORD pid;
    HWND found = nullptr;
};
BOOL CALLBACK FindCandidatePopup(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<PopupSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || !IsWindowVisible(window) || !GetDlgItem(window, 12008)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND VisibleCandidatePopup(const running::Program& program)
{
    PopupSearch search{program.process.Id()};
    EnumWindows(&FindCandidatePopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// How many pixel columns of the field, as the frame shows it, hold dark ink:
// about the width of its text (the caret adds a column or two).
int FieldInkColumns(HWND frame, HWND field)
{
    const pctest::Capture capture = pctest::CaptureClient(frame);
    RECT rc{};
    GetClientRect(field, &rc);
    MapWindowPoints(field, frame, reinterpret_cast<POINT*>(&rc), 2);
    int columns = 0;
    for (int x = std::max<LONG>(rc.left, 0); x < std::min<LONG>(rc.right, capture.width); ++x)
        for (int y = std::max<LONG>(rc.top, 0); y < std::min<LONG>(rc.bottom, capture.height); ++y) {
            const COLORREF c = capture.At(x, y);
            if (GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96) {
                ++columns;
                break;
            }
        }
    return columns;
}

// Waits until the field shows at least that many columns of text; the
// columns it showed last. The popup is shown while the field's new text
// waits for its paint, so a capture taken as soon as the popup is up can
// show the field as it was before.
int WaitForFieldInk(HWND frame, HWND field, int atLeast)
{
    int columns = 0;
    pctest::WaitUntil([&] { return (columns = FieldInkColumns(frame, field)) >= atLeast; }, 3000);
    return columns;
}

TEST(AddressCardProgram, TypingAnAddressOffersThePlacesThatComeNext)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"地名候補.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));

    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    HWND line1 = ItemControl(program.frame, 34);
    ASSERT_NE(line1, nullptr);
    SendMessageW(line1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    pctest::SendClick(line1, 4, 4);
    pctest::WaitUntil([] { return false; }, 500);
    running::PostTypedText(line1, L"三重県");
    HWND popup = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (popup = VisibleCandidatePopup(program)) != nullptr; }, 5000));
    HWND list = GetDlgItem(popup, 12008);
    ASSERT_NE(list, nullptr);
    EXPECT_GT(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 10);  // 三重県's cities, towns and villages
    // The popup stands under the field.
    RECT field{}, box{};
    GetWindowRect(line1, &field);
    GetWindowRect(popup, &box);
    EXPECT_NEAR(box.top, field.bottom, 4);
    // The field shows what was typed while the popup is up.
    const int typedInk = WaitForFieldInk(program.frame, line1, 24);
    EXPECT_GE(typedInk, 24);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {popup}), "entry-card-place-candidates");

    PostMessageW(line1, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(line1, WM_KEYUP, VK_DOWN, 0xC0000001);
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 1; }, 3000));
    EXPECT_EQ(TextOf(line1), L"三重県");  // the key went to the list, not the field
    PostMessageW(line1, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(line1, WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(line1).size() > 3; }, 5000));
    const std::wstring chosen = TextOf(line1);
    EXPECT_EQ(chosen.rfind(L"三重県", 0), 0u);
    EXPECT_TRUE(chosen.back() == L'市' || chosen.back() == L'町' || chosen.back() == L'村') << chosen.size();
    // On to the towns of the place chosen.
    EXPECT_TRUE(pctest::WaitUntil([&] { return VisibleCandidatePopup(program) != nullptr; }, 5000));
    // The place chosen shows in the field beside the popup of its towns.
    EXPECT_GE(WaitForFieldInk(program.frame, line1, typedInk * 3 / 2), typedInk * 3 / 2);
    if (HWND next = VisibleCandidatePopup(program))
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {next}), "entry-card-place-candidates-next");
    PostMessageW(line1, WM_KEYDOWN, VK_ESCAPE, 1);
    pctest::WaitUntil([] { return false; }, 800);

    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34});
    const std::u16string expected = u"佐藤　太郎|" + std::u16string(chosen.begin(), chosen.end()) + u"\n";
    EXPECT_NE(records.find(expected), std::u16string::npos) << Readable(records);
}

}  // namespace

namespace {

// The name page's ポップアップ button moves the card beside the list into a
// window of its own and back; what is typed in either is in the saved book.
TEST(AddressCardProgram, ThePopupButtonFloatsTheCardAndDocksItAgain)
{
    constexpr int kPopupButton = 16692;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"ポップアップ.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    running::Program program;
    HWND docked = OpenShowingFirstRecord(program, book);
    ASSERT_NE(docked, nullptr);
    HWND button = ItemControl(program.frame, kPopupButton);
    ASSERT_NE(button, nullptr);
    SendMessageW(button, BM_CLICK, 0, 0);
    HWND floating = running::WaitForOtherWindow(program, L"カード切替", 10000);
    ASSERT_NE(floating, nullptr);
    HWND name = ItemControl(floating, 14);
    HWND line1 = ItemControl(floating, 34);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(line1, nullptr);
    EXPECT_EQ(TextOf(name), L"佐藤　太郎");
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"𠮷田　三郎"));
    SendMessageW(line1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"三重県四日市市諏訪町1番5号"));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {floating}), "card-popup-floating"));

    // Back beside the list: the floating card writes what was typed as it goes.
    SendMessageW(ItemControl(floating, kPopupButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(floating); }, 5000));
    HWND shown = nullptr;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            shown = ItemControl(program.frame, 14);
            return shown && IsWindowVisible(shown) && TextOf(shown) == L"𠮷田　三郎";
        },
        5000));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-popup-docked-again"));
    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34});
    EXPECT_NE(records.find(u"𠮷田　三郎|三重県四日市市諏訪町1番5号\n"), std::u16string::npos) << Readable(records);
}

// マウスで入力 on the name page of the card beside the list: the keyboard
// docks under the card with every key in the pane, its clicks type on into
// 住所1 where the user was, and the book keeps what they typed.
TEST(AddressCardProgram, TheNamePagesKeyboardTypesIntoTheCard)
{
    constexpr int kKeyboardButton = 16693, kDisplaySwitch = 7230, kHiragana = 7217, kClose = 7202;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"キーボード.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    running::Program program;
    ASSERT_NE(OpenShowingFirstRecord(program, book), nullptr);
    HWND line1 = ItemControl(program.frame, 34);
    HWND button = ItemControl(program.frame, kKeyboardButton);
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(button, nullptr) << "the name page has マウスで入力";
    SendMessageW(line1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"三重県"));
    SetForegroundWindow(program.frame);
    pctest::SendClick(line1, 4, 4);
    PostMessageW(line1, EM_SETSEL, 3, 3);
    PostMessageW(button, BM_CLICK, 0, 0);
    const auto dockedKeyboard = [&] {
        HWND found = pctest::FindDescendantById(program.frame, kDisplaySwitch);
        HWND keyboard = found ? GetParent(found) : nullptr;
        return keyboard && IsWindowVisible(keyboard) && (GetWindowLongPtrW(keyboard, GWL_STYLE) & WS_CHILD) ? keyboard
                                                                                                            : nullptr;
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return dockedKeyboard() != nullptr; }, 10000)) << "docked under the card";
    HWND keyboard = dockedKeyboard();
    HWND pane = GetParent(GetParent(keyboard));  // the strip's view
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
    EXPECT_TRUE(kanakeyboard::KeysInPane(keyboard, pane)) << "every key in the card's pane";
    RECT card{}, keys{};
    GetWindowRect(GetParent(GetParent(GetParent(line1))), &card);  // the card's scrolled room
    GetWindowRect(keyboard, &keys);
    EXPECT_LE(card.bottom, keys.top) << "the card makes room above the keyboard";

    const auto click = [&](HWND window, int id) {
        HWND key = GetDlgItem(window, id);
        pctest::PostMouse(key, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
        pctest::PostMouse(key, WM_LBUTTONUP, {4, 4});
    };
    click(keyboard, kHiragana);
    // よ っ か い ち in the rows arrangement (row * 18 + column after 7001).
    for (int key : {7001 + 2 * 18 + 9, 7001 + 2 * 18 + 17, 7001 + 1 * 18 + 0, 7001 + 0 * 18 + 1, 7001 + 3 * 18 + 1})
        click(keyboard, key);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(line1) == L"三重県よっかいち"; }, 5000)) << TextOf(line1).size();
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-card-keyboard"));
    click(keyboard, kClose);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(keyboard); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 5000));
    pctest::WaitUntil([] { return false; }, 800);  // the field's pause to write

    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34});
    EXPECT_NE(records.find(u"佐藤　太郎|三重県よっかいち\n"), std::u16string::npos) << Readable(records);
}

// What was typed last into the card is in the book the close saves, even
// when the close comes before the card's pause to write it has passed: the
// save question is asked about it and the book keeps it.
TEST(AddressCardProgram, TheLastFieldTypedIsSavedWhenTheProgramClosesAtOnce)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"すぐ閉じる.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    running::Program program;
    HWND name = OpenShowingFirstRecord(program, book);
    ASSERT_NE(name, nullptr);
    HWND line1 = ItemControl(program.frame, 34);
    ASSERT_NE(line1, nullptr);
    // Nothing else changed the book: only this edit makes the question come.
    SendMessageW(line1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"三重県四日市市諏訪町1番5号　髙橋ビル３階"));
    ASSERT_TRUE(CloseSavingTheBook(program));
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34});
    EXPECT_NE(records.find(u"佐藤　太郎|三重県四日市市諏訪町1番5号　髙橋ビル３階\n"), std::u16string::npos)
        << Readable(records);
}

}  // namespace

namespace {

// A program started as a new user meets it, nothing prepared, switched to
// the address book; the card's name field, or null.
HWND StartInTheAddressBook(running::Program& program)
{
    program = running::Start();
    HWND name = nullptr;
    if (!program.frame)
        return nullptr;
    PostMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    if (!pctest::WaitUntil([&] { return (name = ItemControl(program.frame, 14)) != nullptr && IsWindowVisible(name); }, 15000))
        return nullptr;
    WaitForInputIdle(program.process.Handle(), 5000);
    return name;
}

// Closes the program, answering いいえ to the save question.
void CloseWithoutSaving(running::Program& program)
{
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

// How a name arrives in a field: a character a message, with a pause between
// them (0: all at once, as an input method hands over a confirmed word).
struct Typing {
    const char* label;
    UINT message;
    DWORD pauseMs;
};
void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.label; }

void TypeInto(HWND field, const std::wstring& text, const Typing& typing)
{
    for (wchar_t unit : text) {
        PostMessageW(field, typing.message, unit, 1);
        if (typing.pauseMs)
            Sleep(typing.pauseMs);
    }
}

constexpr Typing kTypings[] = {
    {"ImeCharAllAtOnce", WM_IME_CHAR, 0},
    {"CharAllAtOnce", WM_CHAR, 0},
    {"ImeCharAtTypingSpeed", WM_IME_CHAR, 120},
    {"CharAtTypingSpeed", WM_CHAR, 150},
    {"CharAroundTheCommitPause", WM_CHAR, 480},
};

class NewRecordTyping : public testing::TestWithParam<Typing> {};

}  // namespace

// A new person typed into the card of a program started with nothing
// prepared: the book's first record and the blank record after it keep
// every character, whatever the pace, in the field and in the book.
TEST_P(NewRecordTyping, EveryCharacterOfTheNameIsKept)
{
    constexpr int kNewButton = 16437, kFirstButton = 16685, kNextButton = 16687, kNewLabel = 16414;
    running::Program program;
    HWND name = StartInTheAddressBook(program);
    ASSERT_NE(name, nullptr);
    const std::wstring names[] = {L"青木 花子", L"長谷川　美咲"};
    for (const std::wstring& typed : names) {
        ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name).empty(); }, 5000)) << "the blank record";
        pctest::SendClick(name, 5, 5);
        TypeInto(name, typed, GetParam());
        EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == typed; }, 5000))
            << Readable(std::u16string(TextOf(name).begin(), TextOf(name).end()));
        pctest::WaitUntil([] { return false; }, 1200);  // the commit after the pause
        EXPECT_EQ(TextOf(name), typed);
        PostMessageW(ItemControl(program.frame, kNewButton), BM_CLICK, 0, 0);
    }
    // The book has them: the card reads them back from it.
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name).empty(); }, 5000));
    PostMessageW(ItemControl(program.frame, kFirstButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == names[0]; }, 5000));
    PostMessageW(ItemControl(program.frame, kNextButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == names[1]; }, 5000));
    // Two names typed, two records: none made of a part of one.
    PostMessageW(ItemControl(program.frame, kNextButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(ItemControl(program.frame, kNewLabel)) != FALSE; }, 5000));
    CloseWithoutSaving(program);
}
INSTANTIATE_TEST_SUITE_P(AddressCardProgram, NewRecordTyping, testing::ValuesIn(kTypings),
                         [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.label); });

// The card follows the list when the list is put in another order or
// narrowed: its number and its buttons say where the record now stands.
// The records are typed into the card of a program started with nothing
// prepared; the third one typed stays the card's record throughout.
TEST(AddressCardProgram, TheCardsNumberFollowsTheListsOrder)
{
    constexpr int kFirst = 16685, kPrevious = 16686, kNext = 16687, kLast = 16688, kNumber = 16416, kNew = 16437;
    running::Program program;
    HWND name = StartInTheAddressBook(program);
    ASSERT_NE(name, nullptr);
    const std::pair<std::wstring, std::wstring> people[] = {
        {L"渡辺　健", L"ワタナベ ケン"}, {L"青木　花子", L"アオキ ハナコ"}, {L"佐藤　太郎", L"サトウ タロウ"}};
    for (const auto& [typedName, reading] : people) {
        if (!TextOf(name).empty())
            PostMessageW(ItemControl(program.frame, kNew), BM_CLICK, 0, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name).empty(); }, 5000));
        for (const auto& [item, text] : {std::pair{14, typedName}, std::pair{15, reading}}) {
            SendMessageW(ItemControl(program.frame, item), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            pctest::WaitUntil([] { return false; }, 800);  // the field's commit after its pause
        }
    }
    const auto enabled = [&](int id) { return IsWindowEnabled(ItemControl(program.frame, id)) != FALSE; };
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(ItemControl(program.frame, kNumber)) == L"3"; }, 5000));

    struct Step {
        const char* label;
        UINT command;
        const wchar_t* number;
        bool before, after;  // first/previous, next/last can move
    };
    const Step steps[] = {
        {"reading order: 青木, 佐藤, 渡辺", ID_フリガナ順, L"2", true, true},
        {"the さ row alone", ID_さ行, L"1", false, false},
        {"every row again", ID_全_50音, L"2", true, true},
        {"registration order", ID_登録順で並べ替え, L"3", true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        PostMessageW(program.frame, WM_COMMAND, step.command, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(ItemControl(program.frame, kNumber)) == step.number; }, 5000))
            << Readable(std::u16string(reinterpret_cast<const char16_t*>(TextOf(ItemControl(program.frame, kNumber)).c_str())));
        EXPECT_EQ(TextOf(name), people[2].first);
        EXPECT_EQ(enabled(kFirst), step.before);
        EXPECT_EQ(enabled(kPrevious), step.before);
        EXPECT_EQ(enabled(kNext), step.after);
        EXPECT_EQ(enabled(kLast), step.after);
    }
    CloseWithoutSaving(program);
}

namespace {

constexpr int kTabbedCardTabs = 16404, kCardLayoutButton = 16690;

// The stacked card, as the tests here use it: a card another test left
// tabbed is switched back.
bool ShowTheStackedCard(const running::Program& program)
{
    if (!ItemControl(program.frame, kTabbedCardTabs))
        return true;
    SendMessageW(ItemControl(program.frame, kCardLayoutButton), BM_CLICK, 0, 0);
    const bool stacked = pctest::WaitUntil([&] { return ItemControl(program.frame, kTabbedCardTabs) == nullptr; }, 5000);
    WaitForInputIdle(program.process.Handle(), 5000);
    return stacked;
}

// A program started as a new user meets it, on the new book's list with
// the stacked card beside it; the card's name field, or null.
HWND StartOnTheStackedCard(running::Program& program)
{
    HWND editor = nullptr;
    HWND name = nullptr;
    if (!addressprogram::StartOnANewBooksList(program, editor) || !ShowTheStackedCard(program))
        return nullptr;
    pctest::WaitUntil([&] { return (name = addressprogram::ShownChildById(program.frame, 14)) != nullptr; }, 10000);
    return name;
}

// The shown child of parent whose text is caption (a key of the keyboard).
HWND ShownChildWithText(HWND parent, const std::wstring& caption)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && TextOf(child) == caption)
            return child;
    return nullptr;
}

// A new user's first friend, typed on the card beside the list with the
// on-screen keyboard in its unconfirmed kana: the input method composes the
// family name, 確定 puts it into 氏名, a blank, then the given name the same
// way. The reading follows what the input method composed (Wine's gives no
// reading of its own: the kana seen before the result are taken), shows in
// フリガナ as the name is typed, and is in the book with the name.
TEST(AddressCardProgram, ANameComposedOnTheCardBringsItsReading)
{
    constexpr int kKeyboardButton = 16693, kDisplaySwitch = 7230, kUnconfirmed = 7222, kCommit = 7205,
                  kSpace = 7200, kClose = 7202;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"読みの入る住所録.qnr";
    running::Program program;
    HWND name = StartOnTheStackedCard(program);
    ASSERT_NE(name, nullptr);
    HWND reading = addressprogram::ShownChildById(program.frame, 15);
    HWND button = addressprogram::ShownChildById(program.frame, kKeyboardButton);
    ASSERT_NE(reading, nullptr);
    ASSERT_NE(button, nullptr);
    SetForegroundWindow(program.frame);
    pctest::SendClick(name, 4, 4);
    PostMessageW(button, BM_CLICK, 0, 0);
    HWND keyboard = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        HWND found = pctest::FindDescendantById(program.frame, kDisplaySwitch);
        keyboard = found ? GetParent(found) : nullptr;
        return keyboard && IsWindowVisible(keyboard);
    }, 10000)) << "the keyboard under the card";
    const auto click = [&](HWND key) {
        ASSERT_NE(key, nullptr);
        pctest::PostMouse(key, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
        pctest::PostMouse(key, WM_LBUTTONUP, {4, 4});
    };
    const auto compose = [&](const std::wstring& kana) {
        for (wchar_t c : kana)
            click(ShownChildWithText(keyboard, std::wstring(1, c)));
        click(GetDlgItem(keyboard, kCommit));
    };
    click(GetDlgItem(keyboard, kUnconfirmed));
    compose(L"たなか");
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"たなか"; }, 5000)) << running::Utf8(TextOf(name));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(reading) == L"ﾀﾅｶ"; }, 5000)) << running::Utf8(TextOf(reading));
    click(GetDlgItem(keyboard, kSpace));
    compose(L"はなこ");
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"たなか　はなこ"; }, 5000)) << running::Utf8(TextOf(name));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(reading) == L"ﾀﾅｶ　ﾊﾅｺ"; }, 5000)) << running::Utf8(TextOf(reading));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-reading"));
    click(GetDlgItem(keyboard, kClose));
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(keyboard); }, 5000));
    pctest::WaitUntil([] { return false; }, 800);  // the name's pause to write

    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 15});
    EXPECT_EQ(records, u"たなか　はなこ|ﾀﾅｶ　ﾊﾅｺ\n") << Readable(records);
}

// The mail program and the browser the system opens links with, for one
// test: a stand-in that writes down each link it is given. The handlers
// there were before come back afterwards.
class StandInLinkHandlers {
public:
    explicit StandInLinkHandlers(const std::filesystem::path& log) : log_(log)
    {
        const std::string recorder = pctest::WindowsPath(pctest::PathFromEnvironment("PC_LINK_RECORDER"));
        const std::wstring command = L"\"" + std::wstring(recorder.begin(), recorder.end()) + L"\" \"" +
                                     log.wstring() + L"\" \"%1\"";
        for (const wchar_t* scheme : {L"mailto", L"http", L"https"}) {
            const std::wstring key = std::wstring(L"Software\\Classes\\") + scheme + L"\\shell\\open\\command";
            Saved saved{key, std::nullopt};
            HKEY open = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &open) == ERROR_SUCCESS) {
                wchar_t value[1024] = {};
                DWORD size = sizeof value;
                if (RegQueryValueExW(open, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS)
                    saved.before = value;
                RegCloseKey(open);
            }
            saved_.push_back(saved);
            Write(key, command);
        }
    }
    ~StandInLinkHandlers()
    {
        for (const Saved& saved : saved_) {
            if (saved.before)
                Write(saved.key, *saved.before);
            else
                RegDeleteKeyW(HKEY_LOCAL_MACHINE, saved.key.c_str());
        }
    }
    // The links opened so far, one a line.
    std::string Opened() const
    {
        std::string text;
        if (FILE* file = _wfopen(log_.wstring().c_str(), L"rb")) {
            char buffer[4096];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
                text.append(buffer, n);
            fclose(file);
        }
        return text;
    }

private:
    struct Saved {
        std::wstring key;
        std::optional<std::wstring> before;
    };
    static void Write(const std::wstring& key, const std::wstring& command)
    {
        HKEY created = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
            ERROR_SUCCESS)
            return;
        RegSetValueExW(created, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(created);
    }
    std::filesystem::path log_;
    std::vector<Saved> saved_;
};

// The contact page's two buttons in the program: 連絡先 shows the page; a
// friend's mail address and web page typed there, メール hands the mail
// program a new mail to the address and 開く the browser the page (a
// bare host gets http:// in front). A web address of another kind (a file,
// a script) or one with a quote, and a mail address that would add a
// second addressee, open nothing: the user is told the page or the mail
// could not be opened. Both buttons are greyed while their field is empty.
TEST(AddressCardProgram, TheContactPagesButtonsOpenOnlyMailAndWebLinks)
{
    constexpr int kContactButton = 7032, kMail = 42, kWeb = 44, kMailButton = 16685, kWebButton = 16686;
    pctest::TempDir dir;
    StandInLinkHandlers handlers(dir.path() / L"opened.txt");
    running::Program program;
    HWND name = StartOnTheStackedCard(program);
    ASSERT_NE(name, nullptr);
    SetForegroundWindow(program.frame);
    // The contact items shown (a test before may have left them shown).
    bool toggled = false;
    if (!addressprogram::ShownChildById(program.frame, kMail)) {
        HWND contact = addressprogram::ShownChildById(program.frame, kContactButton);
        ASSERT_NE(contact, nullptr) << "連絡先 on the card";
        PostMessageW(contact, BM_CLICK, 0, 0);
        toggled = true;
    }
    HWND mail = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (mail = addressprogram::ShownChildById(program.frame, kMail)) != nullptr; }, 5000));
    HWND page = GetParent(mail);
    name = addressprogram::ShownChildById(program.frame, 14);  // the pages were laid out again
    ASSERT_NE(name, nullptr);
    HWND web = GetDlgItem(page, kWeb);
    HWND mailButton = GetDlgItem(page, kMailButton);
    HWND webButton = GetDlgItem(page, kWebButton);
    ASSERT_TRUE(web && mailButton && webButton);
    EXPECT_FALSE(IsWindowEnabled(mailButton)) << "no mail address yet";
    EXPECT_FALSE(IsWindowEnabled(webButton)) << "no web address yet";

    // A friend with a mail address and a page.
    const auto typeInto = [&](HWND field, const std::wstring& text) {
        pctest::SendClick(field, 4, 4);
        SendMessageW(field, EM_SETSEL, 0, -1);
        if (text.empty())
            PostMessageW(field, WM_CHAR, VK_BACK, 1);
        running::PostTypedText(field, text);
        EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(field) == text; }, 5000))
            << running::Utf8(text) << " typed, the field holds " << running::Utf8(TextOf(field));
        pctest::WaitUntil([] { return false; }, 800);  // the field's pause to write
    };
    typeInto(name, L"髙橋　美咲");
    typeInto(mail, L"misaki.takahashi@example.jp");
    typeInto(web, L"www.mie-kanko.jp/");
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowEnabled(mailButton) && IsWindowEnabled(webButton); }, 5000))
        << "a mail program and a browser stand by";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-contact-links"));
    PostMessageW(mailButton, BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return handlers.Opened().find("mailto:") != std::string::npos; }, 10000));
    PostMessageW(webButton, BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return handlers.Opened().find("http") != std::string::npos; }, 10000));
    EXPECT_EQ(handlers.Opened(), "mailto:misaki.takahashi@example.jp\nhttp://www.mie-kanko.jp/\n");

    // What cannot be opened as a mail or a web page is told, and nothing opens.
    struct Refused {
        const char* what;
        HWND field;
        HWND button;
        const wchar_t* text;
        const wchar_t* told;  // a part of the message
    };
    const Refused refused[] = {
        {"a file", web, webButton, L"file:///C:/windows/system32/calc.exe", L"ホームページを開けませんでした"},
        {"a script", web, webButton, L"javascript:alert(1)", L"ホームページを開けませんでした"},
        {"a quote", web, webButton, L"https://example.jp/\" --new-window", L"ホームページを開けませんでした"},
        {"a second addressee", mail, mailButton, L"misaki@example.jp,boss@example.jp", L"メールソフト"},
        {"a header", mail, mailButton, L"misaki@example.jp?attach=C:\\secret.txt", L"メールソフト"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        typeInto(r.field, r.text);
        PostMessageW(r.button, BM_CLICK, 0, 0);
        HWND box = running::WaitForOtherWindow(program, r.told, 10000);
        ASSERT_NE(box, nullptr) << running::OtherWindowTexts(program);
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {box}), "card-contact-link-refused");
        PostMessageW(box, WM_COMMAND, kYesButton, 0);  // its one button
        EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(box); }, 5000));
    }
    pctest::WaitUntil([] { return false; }, 1000);
    EXPECT_EQ(handlers.Opened(), "mailto:misaki.takahashi@example.jp\nhttp://www.mie-kanko.jp/\n") << "nothing more opened";

    // Emptied, the web address's button is greyed again.
    typeInto(web, L"");
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindowEnabled(webButton); }, 5000));
    if (toggled)
        PostMessageW(addressprogram::ShownChildById(program.frame, kContactButton), BM_CLICK, 0, 0);
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか"))
        PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

}  // namespace

// The card's title strip in the address book: the title picture, its tile
// in the system's face colour rather than the grey it is drawn in, and the
// little animation beside it playing (a pen writing an address).
TEST(AddressCardProgram, TheTitleStripShowsItsPictureInTheSystemColoursAndPlaysItsAnimation)
{
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    HWND title = nullptr, animation = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            title = pctest::FindDescendantById(program.frame, 16441);
            animation = pctest::FindDescendantById(program.frame, 7034);
            return title && animation && ::IsWindowVisible(title) && ::IsWindowVisible(animation);
        },
        10000))
        << "no title strip on the card";

    // The picture: the red person on the card, the tile in the face colour.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(face, RGB(192, 192, 192)) << "the system face is the picture's own grey: nothing to tell apart";
    pctest::Capture picture;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            ::RedrawWindow(title, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            picture = pctest::ChildPixels(title);
            return pctest::CountColour(picture, RGB(200, 60, 60)) >= 10;
        },
        5000))
        << "the title picture is not shown";
    EXPECT_GT(pctest::CountColour(picture, face), 0) << "the tile keeps no face colour";
    EXPECT_EQ(pctest::CountColour(picture, RGB(192, 192, 192)), 0) << "the picture's grey is not mapped";

    // The animation moves: its pixels change from one look to a later one.
    const pctest::Capture first = pctest::ChildPixels(animation);
    EXPECT_GT(first.width, 8);
    EXPECT_TRUE(pctest::WaitUntil([&] { return pctest::ChildPixels(animation).pixels != first.pixels; }, 5000, 100))
        << "the animation does not play";
    pctest::SaveScreenshot(pctest::CaptureClient(::GetAncestor(title, GA_ROOT)), "card-title-strip");
    running::Close(program);
}
