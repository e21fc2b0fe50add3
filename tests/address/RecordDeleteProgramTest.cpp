// Deleting records in a program started as a new user meets it: every way a
// user deletes (the 編集 menu, Ctrl+Del, the tool box's button, the list's
// right-click menu, the card's name page, the floating card) asks first,
// deletes the record under the cursor or the records selected, and one undo
// brings them back; in a book typed in and in one imported from a CSV.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace recorddeleteprogram {

using addressprogram::TextOf;

constexpr int kStatusBar = 0xE801, kToolBox = 0xE820;
constexpr int kCardName = 14, kNamePageDelete = 16436;
constexpr int kYes = 1008, kNo = 1009;
constexpr wchar_t kAskDelete[] = L"削除します";

// The status bar's record count ("2/5件"), read as a screen reader reads it
// (the panes of its first line are the children 1, 2, … of its accessible
// object); empty when none.
std::wstring RecordCount(HWND frame)
{
    HWND bar = nullptr;
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM found) {
            if (GetDlgCtrlID(child) != kStatusBar) return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&bar));
    static HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    auto fromWindow = oleacc ? reinterpret_cast<FromWindow>(
                                   reinterpret_cast<void*>(GetProcAddress(oleacc, "AccessibleObjectFromWindow")))
                             : nullptr;
    IAccessible* object = nullptr;
    std::wstring count;
    if (bar && fromWindow &&
        SUCCEEDED(fromWindow(bar, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&object)))) {
        long children = 0;
        object->get_accChildCount(&children);
        for (long pane = 1; pane <= children && count.empty(); ++pane) {
            VARIANT child{};
            child.vt = VT_I4;
            child.lVal = pane;
            BSTR name = nullptr;
            if (SUCCEEDED(object->get_accName(child, &name)) && name) {
                const std::wstring text(name);
                if (text.size() > 1 && text.back() == L'件' && text.find(L'/') != std::wstring::npos)
                    count = text;
                SysFreeString(name);
            }
        }
        object->Release();
    }
    return count;
}

// The total the status bar shows has become total.
bool TotalBecomes(HWND frame, int total)
{
    const std::wstring wanted = L"/" + std::to_wstring(total) + L"件";
    return pctest::WaitUntil(
        [&] {
            const std::wstring count = RecordCount(frame);
            return count.size() >= wanted.size() && count.compare(count.size() - wanted.size(), wanted.size(), wanted) == 0;
        },
        10000);
}

// The delete question answered with the button; false when it did not come
// or stayed. The first one is kept as a screenshot.
bool AnswerTheQuestion(const running::Program& program, int button)
{
    static bool shot = false;
    HWND question = running::WaitForOtherWindow(program, kAskDelete, 10000);
    if (!question)
        return false;
    if (!shot)
        shot = pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {question}), "record-delete-question");
    PostMessageW(question, WM_COMMAND, button, 0);
    return pctest::WaitUntil([&] { return !IsWindow(question); }, 5000);
}

// The list's cursor on the name of the row-th record (1 the first).
void ToRecord(HWND grid, int row)
{
    SendMessageW(grid, WM_KEYDOWN, VK_PRIOR, 0);
    SendMessageW(GetAncestor(grid, GA_ROOT), WM_COMMAND, ID_先頭レコードへ, 0);
    for (int i = 1; i < row; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    addressprogram::ToColumn(grid, addressprogram::kNameColumn);
}

// The current cell's text, as its editor opens on it (F2, then Escape).
std::wstring CurrentCell(HWND grid)
{
    HWND editor = GetDlgItem(GetParent(grid), addressprogram::kCellEditor);
    SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
    const std::wstring text = IsWindowVisible(editor) ? TextOf(editor) : L"";
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    return text;
}

// The names of the first count records, top down.
std::vector<std::wstring> Names(HWND grid, int count)
{
    std::vector<std::wstring> names;
    for (int row = 1; row <= count; ++row) {
        ToRecord(grid, row);
        names.push_back(CurrentCell(grid));
    }
    return names;
}

// The current row's rectangle in the list (its cell editor's height).
RECT CurrentRow(HWND grid)
{
    HWND editor = GetDlgItem(GetParent(grid), addressprogram::kCellEditor);
    RECT cell{};
    pctest::WaitUntil(
        [&] {
            SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
            return IsWindowVisible(editor) != FALSE;
        },
        5000);
    GetWindowRect(editor, &cell);
    MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&cell), 2);
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    return cell;
}

// Whether the card's name field shows name once it has followed the list.
bool CardShows(HWND root, const std::wstring& name)
{
    return pctest::WaitUntil(
        [&] {
            HWND field = addressprogram::ShownChildById(root, kCardName);
            return field && TextOf(field) == name;
        },
        10000);
}

// Opens the frame's 編集 menu from the keyboard (Alt, E) and picks its item
// by its access key; false when the menu did not show and go.
bool ChooseInTheEditMenu(const running::Program& program, wchar_t key)
{
    PostMessageW(program.frame, WM_SYSCOMMAND, SC_KEYMENU, L'e');
    HWND menu = nullptr;
    if (!pctest::WaitUntil([&] { return (menu = running::ShownWindowOfClass(program, L"#32768")) != nullptr; }, 10000))
        return false;
    PostMessageW(menu, WM_CHAR, key, 0);
    return pctest::WaitUntil([&] { return running::ShownWindowOfClass(program, L"#32768") == nullptr; }, 5000);
}

// 編集 > 取り消し as the menu sends it; the total comes back.
bool UndoBringsBack(const running::Program& program, int total)
{
    PostMessageW(program.frame, WM_COMMAND, running::MenuCommand(238, {L"編集", L"取り消し"}), 0);
    return TotalBecomes(program.frame, total);
}

// The people of the spreadsheet a user imports: UTF-8 with a byte-order
// mark, CRLF, headings the import assigns by itself.
const char* const kFriends[] = {
    "髙橋　一郎,タカハシ　イチロウ,5140003,三重県津市桜橋2丁目1-5",
    "渡邊　美穂,ワタナベ　ミホ,0600001,北海道札幌市中央区北一条西3-4 札幌ビル201",
    "齋藤　健太,サイトウ　ケンタ,9800811,宮城県仙台市青葉区一番町1-9-1",
    "伊藤　三郎,イトウ　サブロウ,6048001,京都府京都市中京区河原町通三条上る",
    "中村　さくら,ナカムラ　サクラ,8100001,福岡県福岡市中央区天神1丁目8-1",
    "小林　陽介,コバヤシ　ヨウスケ,9000014,沖縄県那覇市松尾2-1-3",
};
constexpr int kFriendCount = static_cast<int>(std::size(kFriends));

std::wstring FriendName(int index)
{
    const std::string line = kFriends[index];
    const std::string name = line.substr(0, line.find(','));
    std::wstring wide(name.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, name.c_str(), static_cast<int>(name.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::vector<std::wstring> Without(std::vector<std::wstring> names, std::initializer_list<int> gone)
{
    std::vector<std::wstring> left;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::find(gone.begin(), gone.end(), static_cast<int>(i) + 1) == gone.end())
            left.push_back(names[i]);
    return left;
}

// The card beside the list, as a new user has it (a case may leave it
// floating, or the list alone).
void ForgetFloatingCard()
{
    running::WriteState(L"Card", std::nullopt);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\Option", 0, KEY_SET_VALUE,
                      &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, L"CardPopupOption");
    RegDeleteValueW(key, L"CardPopupWithList");
    RegCloseKey(key);
}

class RecordDeleteProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ForgetFloatingCard();
    }
    void TearDown() override
    {
        ForgetFloatingCard();
        CoUninitialize();
    }
};

// A book typed into the list: the 編集 menu's レコード削除 and Ctrl+Del
// delete the record under the cursor after the question; いいえ keeps it.
TEST_F(RecordDeleteProgram, ATypedRecordGoesAfterTheQuestionFromTheMenuAndCtrlDel)
{
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    const std::vector<std::wstring> typed = {L"青木　花子", L"石田　健一", L"上野　美咲"};
    for (const std::wstring& name : typed) {
        ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, name));
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    }
    ASSERT_TRUE(TotalBecomes(program.frame, 3)) << running::Utf8(RecordCount(program.frame));
    ASSERT_EQ(Names(grid, 3), typed);
    ASSERT_EQ(running::MenuCommand(238, {L"編集", L"レコード削除"}), static_cast<UINT>(ID_レコード削除));

    // いいえ: nothing goes.
    ToRecord(grid, 2);
    ASSERT_TRUE(ChooseInTheEditMenu(program, L'd')) << "the 編集 menu did not open";
    ASSERT_TRUE(AnswerTheQuestion(program, kNo)) << "no question";
    pctest::WaitUntil([] { return false; }, 300);
    EXPECT_EQ(Names(grid, 3), typed);

    // はい: the second person goes; the card leaves them too.
    ToRecord(grid, 2);
    ASSERT_TRUE(ChooseInTheEditMenu(program, L'd'));
    ASSERT_TRUE(AnswerTheQuestion(program, kYes));
    EXPECT_TRUE(TotalBecomes(program.frame, 2)) << running::Utf8(RecordCount(program.frame));
    EXPECT_TRUE(CardShows(program.frame, L"上野　美咲")) << "the card went on to the next person: "
        << running::Utf8(TextOf(addressprogram::ShownChildById(program.frame, kCardName)));
    EXPECT_EQ(Names(grid, 2), Without(typed, {2}));
    EXPECT_TRUE(UndoBringsBack(program, 3));
    EXPECT_EQ(Names(grid, 3), typed);

    // Ctrl+Del on the first person, from the keyboard with the list in front.
    ToRecord(grid, 1);
    SetForegroundWindow(program.frame);
    SetFocus(grid);
    addressprogram::PressCtrl(VK_DELETE);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes)) << "Ctrl+Del asked nothing: " << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(TotalBecomes(program.frame, 2)) << running::Utf8(RecordCount(program.frame));
    EXPECT_EQ(Names(grid, 2), Without(typed, {1}));
    EXPECT_TRUE(UndoBringsBack(program, 3));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kNo, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// A book imported from a spreadsheet's CSV: the tool box's button, the
// list's menu on two selected records, the card's name page and the
// floating card delete what the user chose, and undo brings it back.
TEST_F(RecordDeleteProgram, ImportedRecordsGoFromTheToolBoxTheListMenuAndTheCards)
{
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"友人.csv";
    {
        std::string text = "\xEF\xBB\xBF氏名,フリガナ,郵便番号,住所1\r\n";
        for (const char* line : kFriends)
            text += std::string(line) + "\r\n";
        std::ofstream(csv, std::ios::binary) << text;
    }
    const std::optional<DWORD> toolBox = running::ReadState(L"ToolBox");
    running::WriteState(L"ToolBox", 1);
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    ASSERT_TRUE(running::TakeCsvThroughTheNavigator(program, csv.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 15000));
    WaitForInputIdle(program.process.Handle(), 5000);
    HWND grid = addressprogram::ListOf(program.frame);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(TotalBecomes(program.frame, kFriendCount)) << running::Utf8(RecordCount(program.frame));
    std::vector<std::wstring> names;
    for (int i = 0; i < kFriendCount; ++i)
        names.push_back(FriendName(i));
    ASSERT_EQ(Names(grid, kFriendCount), names);

    // The tool box's ✗ on the third person.
    HWND box = nullptr;
    EnumChildWindows(
        program.frame,
        [](HWND child, LPARAM found) {
            if (GetDlgCtrlID(child) != kToolBox || !IsWindowVisible(child)) return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    ASSERT_NE(box, nullptr) << "no tool box";
    ToRecord(grid, 3);
    ASSERT_TRUE(running::ClickToolbarButton(box, ID_レコード削除));
    ASSERT_TRUE(AnswerTheQuestion(program, kYes)) << "the tool box's button asked nothing";
    EXPECT_TRUE(TotalBecomes(program.frame, kFriendCount - 1)) << running::Utf8(RecordCount(program.frame));
    EXPECT_EQ(Names(grid, kFriendCount - 1), Without(names, {3}));
    EXPECT_TRUE(UndoBringsBack(program, kFriendCount));

    // Rows 2 and 5 selected by their numbers; the menu of a selected row's
    // cell deletes both (レコード削除, second from its end).
    for (int row : {2, 5}) {
        ToRecord(grid, row);
        const RECT cell = CurrentRow(grid);
        pctest::PostMouse(grid, WM_LBUTTONDOWN, POINT{3, (cell.top + cell.bottom) / 2}, MK_LBUTTON);
        pctest::PostMouse(grid, WM_LBUTTONUP, POINT{3, (cell.top + cell.bottom) / 2});
    }
    ToRecord(grid, 5);
    const RECT cell = CurrentRow(grid);
    const POINT inCell{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    pctest::PostMouse(grid, WM_RBUTTONDOWN, inCell, MK_RBUTTON);
    pctest::PostMouse(grid, WM_RBUTTONUP, inCell);
    HWND menu = pctest::WaitForProcessWindow(program.process.Id(), "#32768", 5000);
    ASSERT_NE(menu, nullptr);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "record-delete-list-menu");
    for (int i = 0; i < 2; ++i)
        PostMessageW(menu, WM_KEYDOWN, VK_UP, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes)) << "the list's menu asked nothing";
    EXPECT_TRUE(TotalBecomes(program.frame, kFriendCount - 2)) << running::Utf8(RecordCount(program.frame));
    EXPECT_EQ(Names(grid, kFriendCount - 2), Without(names, {2, 5}));
    EXPECT_TRUE(UndoBringsBack(program, kFriendCount));
    EXPECT_EQ(Names(grid, kFriendCount), names);
    PostMessageW(program.frame, WM_COMMAND, ID_レコード選択解除, 0);

    // The name page's 削除 on the fourth person, in the card beside the list.
    ToRecord(grid, 4);
    ASSERT_TRUE(CardShows(program.frame, names[3]))
        << "the card shows " << running::Utf8(TextOf(addressprogram::ShownChildById(program.frame, kCardName)));
    HWND pageDelete = addressprogram::ShownChildById(program.frame, kNamePageDelete);
    ASSERT_NE(pageDelete, nullptr);
    PostMessageW(pageDelete, BM_CLICK, 0, 0);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes)) << "the name page's button asked nothing";
    EXPECT_TRUE(TotalBecomes(program.frame, kFriendCount - 1)) << running::Utf8(RecordCount(program.frame));
    EXPECT_EQ(Names(grid, kFriendCount - 1), Without(names, {4}));
    EXPECT_TRUE(UndoBringsBack(program, kFriendCount));

    // The same in the floating card, on the sixth person.
    ToRecord(grid, 6);
    PostMessageW(program.frame, WM_COMMAND, ID_カード画面設定_ポップアップ, 0);
    HWND floating = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            for (HWND window : running::OtherWindows(program))
                if (addressprogram::ShownChildById(window, kNamePageDelete))
                    floating = window;
            return floating != nullptr;
        },
        10000));
    ASSERT_TRUE(CardShows(floating, names[5]));
    PostMessageW(addressprogram::ShownChildById(floating, kNamePageDelete), BM_CLICK, 0, 0);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes)) << "the floating card's button asked nothing";
    EXPECT_TRUE(TotalBecomes(program.frame, kFriendCount - 1)) << running::Utf8(RecordCount(program.frame));
    EXPECT_EQ(Names(grid, kFriendCount - 1), Without(names, {6}));
    EXPECT_TRUE(UndoBringsBack(program, kFriendCount));

    running::WriteState(L"ToolBox", toolBox);
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kNo, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

}  // namespace recorddeleteprogram
