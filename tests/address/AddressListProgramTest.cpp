// The address-book mode of the running program: a book given on the command
// line shows its records in the list, and a cell is edited in place.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/SampleBook.h"

namespace {

using addressprogram::TextOf;

// A visible window of one class.
struct ClassSearch {
    const wchar_t* cls;
    HWND found = nullptr;
};

BOOL CALLBACK FindVisibleOfClass(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<ClassSearch*>(search);
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (lstrcmpW(cls, s->cls) != 0 || !IsWindowVisible(window)) return TRUE;
    s->found = window;
    return FALSE;
}

// The program's shown popup menu, or null.
HWND ShownMenu(DWORD thread)
{
    ClassSearch menu{L"#32768"};
    EnumThreadWindows(thread, &FindVisibleOfClass, reinterpret_cast<LPARAM>(&menu));
    return menu.found;
}

constexpr int kYesButton = 1008;

TEST(AddressListProgram, ABookOnTheCommandLineShowsItsRecordsAndACellIsEditedInPlace)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 50, adltest::FillLifelikeBook));

    // The kana index in its tab form, the one the list holds itself.
    running::WriteState(L"IndexType", 1);
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    pctest::WaitUntil([] { return false; }, 500);
    RECT list{};
    GetClientRect(grid, &list);
    EXPECT_GT(list.bottom, 200);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list"));

    // The view switch shows and hides the kana index bar above the list.
    HWND kanaBar = FindWindowExW(GetParent(GetParent(grid)), nullptr, nullptr, L"KanaIndexBar");
    ASSERT_NE(kanaBar, nullptr);
    for (int i = 0; i < 2; ++i) {
        const bool shown = IsWindowVisible(kanaBar);
        RECT before{};
        GetWindowRect(grid, &before);
        SendMessageW(program.frame, WM_COMMAND, ID_50音インデックス表示On_Off, 0);
        EXPECT_NE(IsWindowVisible(kanaBar) != FALSE, shown);
        RECT after{};
        GetWindowRect(grid, &after);
        EXPECT_EQ(after.top < before.top, shown) << "the list takes the bar's place";
        if (!shown) {
            RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list-kana");
        }
    }

    // Down to the second record, type over its name, Enter.
    HWND editor = GetDlgItem(GetParent(grid), 7009);
    ASSERT_NE(editor, nullptr);
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid, WM_CHAR, L'新', 0);
    ASSERT_TRUE(IsWindowVisible(editor));
    for (wchar_t c : std::wstring(L"井　結衣")) SendMessageW(editor, WM_CHAR, c, 0);
    EXPECT_EQ(TextOf(editor), L"新井　結衣");
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list-editing");
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindowVisible(editor));

    // A right click on a cell (the list is narrow here: its right edge) opens
    // the list's menu there; Escape closes it.
    // the list's own scroll bar takes the client's right edge.
    RECT cell{};
    GetClientRect(grid, &cell);
    cell.right -= GetSystemMetrics(SM_CXVSCROLL);
    const DWORD thread = GetWindowThreadProcessId(grid, nullptr);
    pctest::PostMouse(grid, WM_RBUTTONDOWN, POINT{cell.right - 6, cell.bottom / 2}, MK_RBUTTON);
    pctest::PostMouse(grid, WM_RBUTTONUP, POINT{cell.right - 6, cell.bottom / 2});
    HWND menu = nullptr;
    EXPECT_TRUE(pctest::WaitUntil([&] { return (menu = ShownMenu(thread)) != nullptr; }, 5000));
    if (menu) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "address-list-menu");
        PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return ShownMenu(thread) == nullptr; }, 5000));
    }

    // The book changed, so closing asks; "はい" saves the edit into the file.
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    running::WriteState(L"IndexType", std::nullopt);
    const std::u16string names = addressprogram::RecordsInBook(book, {14});
    EXPECT_NE(names.find(u"新井　結衣\n"), std::u16string::npos)
        << names.size() << " characters of names";
    // What the program saved keeps what it did not edit, character for character.
    const std::u16string kept = addressprogram::RecordsInBook(book, {14, 18, 21, 174, 175});
    EXPECT_EQ(kept.substr(0, kept.find(u'\n') + 1), u"𠮷田　太郎|𠮷田　花子|𠮷田　翔|②|①\n");
    EXPECT_NE(kept.find(u"株式会社ｶﾞｲﾄﾞ||||③\n"), std::u16string::npos);
}

// A right press on one person's name and its release on another's (the
// pointer moved on the way): the menu that opens is the released cell's, and
// so is what it does: カーソル位置のデータで絞り込み keeps that person alone.
TEST(AddressListProgram, TheRightClickMenuWorksOnTheCellItOpensFor)
{
    constexpr int kCardName = 14;
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    // Where each name was typed: the editor stands over its cell.
    std::vector<POINT> cells;
    for (const std::wstring person : {L"佐藤　花子", L"鈴木　一郎", L"髙橋　誠"}) {
        running::PostTypedText(grid, person, WM_IME_CHAR);
        ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(editor) == person; }, 5000));
        RECT r{};
        GetWindowRect(editor, &r);
        MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&r), 2);
        cells.push_back({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_FALSE(IsWindowVisible(editor));
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    }
    HWND card = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (card = addressprogram::ShownChildById(program.frame, kCardName)) != nullptr; }, 10000));
    WaitForInputIdle(program.process.Handle(), 10000);

    const DWORD thread = GetWindowThreadProcessId(grid, nullptr);
    pctest::PostMouse(grid, WM_RBUTTONDOWN, cells[0], MK_RBUTTON);
    pctest::PostMouse(grid, WM_MOUSEMOVE, cells[2], MK_RBUTTON);
    pctest::PostMouse(grid, WM_RBUTTONUP, cells[2]);
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = ShownMenu(thread)) != nullptr; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "address-list-menu-of-the-released-cell");
    PostMessageW(menu, WM_CHAR, L'F', 0);  // カーソル位置のデータで絞り込み(&F)
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownMenu(thread) == nullptr; }, 5000));
    WaitForInputIdle(program.process.Handle(), 10000);
    // The one left, with nobody above it.
    SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(addressprogram::SettledName(card), L"髙橋　誠");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list-menu-filtered");

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// Typed in the list as a user does: a kana name typed over the old one is
// written as typed (voiced kana kept), and "(故)" typed into the relation
// crosses out the record's printed marks (drawn as red crosses).
TEST(AddressListProgram, ATypedNameIsWrittenAndADeceasedRelationCrossesOutTheMarks)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"喪中 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 50, adltest::FillLifelikeBook));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    HWND editor = GetDlgItem(GetParent(grid), 7009);
    HWND choice = GetDlgItem(GetParent(grid), 7010);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(choice, nullptr);

    // The third record's name, typed over in kana as the input method hands
    // them on without conversion.
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    const std::wstring name = L"かげやま　じゅん";
    SendMessageW(grid, WM_CHAR, name[0], 0);
    ASSERT_TRUE(IsWindowVisible(editor));
    for (wchar_t c : name.substr(1)) SendMessageW(editor, WM_CHAR, c, 0);
    EXPECT_EQ(TextOf(editor), name);
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindowVisible(editor));

    // Its relation: the first choice column from the left that is empty
    // (the honorific before it reads 御中), whichever columns the list shows.
    for (int i = 0; i < 4; ++i) SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);
    int moves = 0;
    for (; moves < 12; ++moves) {
        SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
        if (IsWindowVisible(choice) && TextOf(choice).empty()) break;
        HWND open = IsWindowVisible(choice) ? choice : IsWindowVisible(editor) ? editor : nullptr;
        if (open) SendMessageW(open, WM_KEYDOWN, VK_ESCAPE, 0);
        SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    }
    if (!IsWindowVisible(choice))
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list-reading-failed");
    ASSERT_TRUE(IsWindowVisible(choice)) << "the relation is edited in its choice field";
    // The library's combo: F4 opens its list of relations under the cell,
    // Escape closes it and the edit goes on.
    wchar_t cls[32] = {};
    GetClassNameW(choice, cls, 32);
    EXPECT_STREQ(cls, L"QNCombo10");
    SendMessageW(choice, WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(SendMessageW(choice, CB_GETDROPPEDSTATE, 0, 0), 1);
    EXPECT_GT(SendMessageW(choice, CB_GETCOUNT, 0, 0), 5) << "the book's relations";
    ClassSearch list{L"QxDropListPopup"};
    EnumThreadWindows(GetWindowThreadProcessId(grid, nullptr), &FindVisibleOfClass, reinterpret_cast<LPARAM>(&list));
    ASSERT_NE(list.found, nullptr);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {list.found}), "address-list-relation-choices");
    SendMessageW(choice, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(SendMessageW(choice, CB_GETDROPPEDSTATE, 0, 0), 0);
    ASSERT_TRUE(IsWindowVisible(choice));
    SendMessageW(choice, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    for (wchar_t c : std::wstring(L"(故)父")) SendMessageW(choice, WM_CHAR, c, 0);
    EXPECT_EQ(TextOf(choice), L"(故)父");
    SendMessageW(choice, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindowVisible(choice));
    // Back to the first column so that the marks show in the picture.
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list-reading-deceased");

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 15, 17, 10, 11});
    EXPECT_NE(records.find(u"\nかげやま　じゅん|かげやま　じゅん|(故)父|×|×\n"), std::u16string::npos)
        << "the typed name with its reading, the deceased record's marks crossed out\n"
        << pctest::Utf8(records.substr(0, 300));
    // The other records are left as they were.
    EXPECT_EQ(records.substr(0, records.find(u'\n')), u"𠮷田　太郎|ヨシダ タロウ|||");
}

// The first address line typed in the list offers the places that come next,
// as on the card: Down and Enter put one in after the prefecture, Enter then
// writes the cell. The saved book has it.
TEST(AddressListProgram, TypingAnAddressInTheListOffersThePlacesThatComeNext)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"住所入力 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 50, adltest::FillLifelikeBook));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    HWND editor = GetDlgItem(GetParent(grid), 7009);
    ASSERT_NE(editor, nullptr);

    // The first record's first address line: the first cell from the left
    // whose text names a prefecture.
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);
    bool found = false;
    for (int moves = 0; moves < 14 && !found; ++moves) {
        SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
        if (IsWindowVisible(editor)) {
            const std::wstring text = TextOf(editor);
            found = text.find_first_of(L"都道府県") != std::wstring::npos && text.find(L"　") == std::wstring::npos;
            if (found) break;
            SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
        } else if (HWND choice = GetDlgItem(GetParent(grid), 7010); IsWindowVisible(choice)) {
            SendMessageW(choice, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    }
    ASSERT_TRUE(found) << "no address column";
    SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    running::PostTypedText(editor, L"三重県");
    HWND popup = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (popup = addressprogram::ShownCandidates(program)) != nullptr; }, 5000))
        << "the place popup";
    HWND list = GetDlgItem(popup, 12008);
    EXPECT_GT(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 10) << "三重県's cities, towns and villages";
    RECT cell{}, box{};
    GetWindowRect(editor, &cell);
    GetWindowRect(popup, &box);
    EXPECT_NEAR(box.top, cell.bottom, 4) << "under the cell";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {popup}), "address-list-place-candidates");

    // Down picks the second place: the key goes to the popup, not the cell.
    addressprogram::PostKey(editor, VK_DOWN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 1; }, 3000));
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(TextOf(editor), L"三重県");
    addressprogram::PostKey(editor, VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(editor).size() > 3; }, 5000));
    const std::wstring chosen = TextOf(editor);
    EXPECT_EQ(chosen.rfind(L"三重県", 0), 0u);
    EXPECT_TRUE(chosen.back() == L'市' || chosen.back() == L'町' || chosen.back() == L'村') << chosen.size();
    EXPECT_TRUE(IsWindowVisible(editor)) << "Enter took the place, not the cell";
    // The popup goes on to the towns; Escape closes it, Enter writes the cell.
    if (pctest::WaitUntil([&] { return addressprogram::ShownCandidates(program) != nullptr; }, 3000)) {
        addressprogram::PostKey(editor, VK_ESCAPE);
        ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::ShownCandidates(program) == nullptr; }, 3000));
    }
    EXPECT_TRUE(IsWindowVisible(editor)) << "Escape closed the popup only";
    addressprogram::PostKey(editor, VK_RETURN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindowVisible(editor); }, 5000));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 34});
    const std::u16string expected = u"|" + std::u16string(chosen.begin(), chosen.end()) + u"\n";
    EXPECT_EQ(records.substr(records.find(u'|'), expected.size()), expected) << pctest::Utf8(records.substr(0, 200));
}

// Beside ひと言入力 on the front side the address list takes the list's
// keys while it has the focus: Ctrl+F opens 文字検索 there, as in the
// address book (the card's keys have no such key).
TEST(AddressListProgram, BesideTheGreetingsTheListTakesTheListsKeysWhileFocused)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"ひと言 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 5));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_ひと言入力を表示, 0);
    // The front side's card shown (its pane named so), with the list.
    const auto cardShown = [&] {
        struct Search {
            bool found = false;
        } search;
        EnumChildWindows(
            program.frame,
            [](HWND child, LPARAM param) -> BOOL {
                wchar_t text[32] = {};
                GetWindowTextW(child, text, 32);
                if (std::wstring(text) == L"PostAtenaView" && IsWindowVisible(child))
                    reinterpret_cast<Search*>(param)->found = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return (grid = addressprogram::ListOf(program.frame)) && cardShown(); }, 15000))
        << "no list beside the front side";
    WaitForInputIdle(program.process.Handle(), 5000);

    // A click on the list, the program in front; then Ctrl+F.
    const DWORD thread = GetWindowThreadProcessId(program.frame, nullptr);
    const auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) && (info.hwndFocus == grid || IsChild(grid, info.hwndFocus));
    };
    RECT area{};
    GetClientRect(grid, &area);
    POINT cell{24, 46};  // the second row's number: a cell clicked would start its editor
    ClientToScreen(grid, &cell);
    for (int attempt = 0; attempt < 3 && !focused(); ++attempt) {
        SetForegroundWindow(program.frame);
        pctest::MoveMouse(cell);
        pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
        pctest::MouseButton(MOUSEEVENTF_LEFTUP);
        pctest::WaitUntil(focused, 3000);
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-greeting-clicked");
    ASSERT_TRUE(focused()) << "the list did not take the focus";
    HWND search = nullptr;
    const auto searchShown = [&] {
        search = running::ShownWindowOfClass(program, L"#32770");
        wchar_t title[64] = {};
        return search && GetWindowTextW(search, title, 64) && std::wstring(title) == L"文字検索";
    };
    for (int attempt = 0; attempt < 3 && !searchShown(); ++attempt) {
        SetForegroundWindow(program.frame);
        pctest::WaitUntil([&] { return GetForegroundWindow() == program.frame; }, 2000);
        addressprogram::PressCtrl('F');
        pctest::WaitUntil(searchShown, 3000);
    }
    ASSERT_TRUE(searchShown()) << "Ctrl+F in the list opened no 文字検索";
    WaitForInputIdle(program.process.Handle(), 5000);
    RedrawWindow(search, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {search}), "list-greeting-keys");
    PostMessageW(search, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search) || !IsWindowVisible(search); }, 5000));
    running::Close(program);
}

}  // namespace

// A close asked for while a dialog of the list is up (a program's WM_CLOSE,
// the system menu's or the taskbar's 閉じる, the end of the session) cannot
// end the program under the dialog: it is refused at once, before any save
// question, and the list and the card stay as they were. With the dialog
// gone the close asks about the changed book and saves it when told to.
TEST(AddressListProgram, ACloseUnderAListDialogIsRefusedBeforeItsSaveQuestion)
{
    constexpr int kCardName = 14, kFilterTarget = 10123, kYes = 1008, kNo = 1009, kSaveDetails = 11093;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"閉じる前の住所録.qnr";
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, L"佐藤　花子"));
    const auto cardShows = [&](const std::wstring& name) {
        return pctest::WaitUntil([&] {
            HWND card = addressprogram::ShownChildById(program.frame, kCardName);
            return card && IsWindowVisible(GetParent(card)) && addressprogram::TextOf(card) == name;
        }, 10000);
    };
    ASSERT_TRUE(cardShows(L"佐藤　花子"));

    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kFilterTarget);
    ASSERT_NE(dialog, nullptr);
    struct CloseAsked {
        const char* how;
        UINT message;
        WPARAM wParam;
    };
    const CloseAsked closes[] = {
        {"WM_CLOSE", WM_CLOSE, 0},
        {"the system menu's 閉じる", WM_SYSCOMMAND, SC_CLOSE},
        {"the end of the session", WM_QUERYENDSESSION, 0},
    };
    for (const CloseAsked& close : closes) {
        DWORD_PTR answer = TRUE;
        // A question would keep the message from returning.
        const bool returned =
            SendMessageTimeoutW(program.frame, close.message, close.wParam, 0, SMTO_NORMAL, 10000, &answer) != 0;
        EXPECT_TRUE(returned) << close.how << ": the close waits on a question";
        if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", returned ? 0 : 10000)) {
            ADD_FAILURE() << close.how << ": the save question came under the dialog";
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog, question}),
                                   "close-under-dialog-asked");
            PostMessageW(question, WM_COMMAND, kNo, 0);
            ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(question); }, 10000));
        }
        if (close.message == WM_QUERYENDSESSION) {
            EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE)) << "the session may end under the dialog";
        }
        ASSERT_FALSE(program.process.WaitForExit(0).has_value()) << close.how << ": the program ended";
        EXPECT_TRUE(IsWindow(dialog)) << close.how << ": the dialog went";
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "close-refused-under-dialog");

    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(cardShows(L"佐藤　花子")) << "the card is not shown after the refused close";
    EXPECT_TRUE(IsWindowVisible(grid)) << "the list is not shown after the refused close";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {}), "close-refused-dialog-gone");

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr) << "the changed book was not asked about";
    PostMessageW(question, WM_COMMAND, kYes, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, book.wstring())) << running::Utf8(running::OtherWindowTexts(program));
    if (HWND details = running::WaitForOtherWindow(program, L"", 5000, kSaveDetails))
        PostMessageW(details, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kCardName}), u"佐藤　花子\n");
}
