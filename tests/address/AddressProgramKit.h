#pragma once
// What the address-book program tests share: a book of sample records in a
// file, the program's address list found from outside, and the text of
// another process's control.
#include <windows.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "TestBook.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/SampleBook.h"

namespace addressprogram {

inline BOOL CALLBACK FindGrid(HWND child, LPARAM found)
{
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (lstrcmpW(cls, L"QNAdlGrid10") != 0 || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The visible address list of the program's frame, or null.
inline HWND ListOf(HWND frame)
{
    HWND grid = nullptr;
    EnumChildWindows(frame, &FindGrid, reinterpret_cast<LPARAM>(&grid));
    return grid;
}

// GetWindowText gives another process's controls' captions, not their text.
inline std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// A new book of count records written to path, filled by fill (sample
// records unless told).
inline bool WriteSampleBook(const std::filesystem::path& path, int count, int (*fill)(int) = adltest::FillSampleBook)
{
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0 && fill(count) == count &&
                   ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return written;
}

// The program started maximised on a book, once its list shows (grid gets
// the list; null when it did not show).
inline running::Program LaunchOnBook(const std::filesystem::path& book, HWND& grid)
{
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"", SW_SHOWMAXIMIZED);
    grid = nullptr;
    if (program.frame && pctest::WaitUntil([&] { return (grid = ListOf(program.frame)) != nullptr; }, 20000))
        WaitForInputIdle(program.process.Handle(), 10000);
    return program;
}

// The records of a book file, a line each: the items' texts joined by "|".
inline std::u16string RecordsInBook(const std::filesystem::path& book, std::initializer_list<int> items)
{
    std::u16string lines;
    if (ADL_AppInit() != 0)
        return lines;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            std::u16string line;
            for (int item : items) {
                CSprData value;
                if (item != *items.begin())
                    line += u"|";
                if (ADL_GetRecordItem(rid, 2, item, value))
                    line += std::u16string(value.Deref().ToText().View());
            }
            lines += line + u"\n";
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return lines;
}

// The list's cell editor.
constexpr int kCellEditor = 7009;

// Virtual keys pressed and let go on the keyboard (SendInput) at once, as a
// quick typist's reach the foreground; held: pressed before them all and let
// go after them (Ctrl for a shortcut).
inline void PressAtOnce(std::initializer_list<WORD> keys, WORD held = 0)
{
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (held)
        add(held, false);
    for (WORD key : keys) {
        add(key, false);
        add(key, true);
    }
    if (held)
        add(held, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Ctrl and a key as the keyboard gives them, to the program in front.
inline void PressCtrl(WORD key) { PressAtOnce({key}, VK_CONTROL); }

// The program's address book shown, as a user switches to it; the list, or null.
inline HWND ShowTheAddressBook(const running::Program& program)
{
    HWND grid = nullptr;
    PostMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    if (pctest::WaitUntil([&] { return (grid = addressprogram::ListOf(program.frame)) != nullptr; }, 15000))
        WaitForInputIdle(program.process.Handle(), 5000);
    return grid;
}

// The list's columns as a new book shows them (this season's 年賀状送 and
// 年賀状受 after 住所2, TEL, 携帯 and メール1; 会社名 after them).
enum Column { kFrontPrintedColumn, kBackPrintedColumn, kAddresseeColumn, kNameColumn, kReadingColumn,
              kHonorificColumn, kRelationColumn, kPostalColumn, kLine1Column,
              kNewYearSentColumn = 13, kNewYearReceivedColumn };

// The list's cursor in a column of the current row.
inline void ToColumn(HWND grid, Column column)
{
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < column; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
}

// The control that has the focus in the program (another process).
inline HWND FocusIn(const running::Program& program)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(program.frame, nullptr);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// Gives a new book's list the focus as a click on its blank row's number does, the
// cursor staying on its cell (found where F2 puts the cell's editor).
inline bool FocusTheList(HWND grid, HWND editor)
{
    // Sent, not posted: the frame's keys would take F2 for the front side.
    // A list still taking its new book on a busy machine has no cell to edit
    // yet: F2 again, as a user would.
    if (!pctest::WaitUntil(
            [&] {
                SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
                return IsWindowVisible(editor) != FALSE;
            },
            5000))
        return false;
    RECT cell{};
    GetWindowRect(editor, &cell);
    MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&cell), 2);
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    if (IsWindowVisible(editor))
        return false;
    pctest::PostMouse(grid, WM_LBUTTONDOWN, POINT{3, (cell.top + cell.bottom) / 2}, MK_LBUTTON);
    pctest::PostMouse(grid, WM_LBUTTONUP, POINT{3, (cell.top + cell.bottom) / 2});
    return true;
}

// A program started as a new user meets it, switched to the address book
// with the list of its new book focused; the list (editor: the list's cell
// editor), or null.
inline HWND StartOnANewBooksList(running::Program& program, HWND& editor)
{
    program = running::Start();
    editor = nullptr;
    HWND grid = program.frame ? ShowTheAddressBook(program) : nullptr;
    if (!grid)
        return nullptr;
    editor = GetDlgItem(GetParent(grid), kCellEditor);
    return editor && FocusTheList(grid, editor) ? grid : nullptr;
}

// The book saved under path through the program's own dialogs (名前を付けて
// 保存, then the save details); false when a step did not come.
inline bool SaveBookAs(const running::Program& program, const std::filesystem::path& book)
{
    constexpr int kSaveDetailsName = 11093;
    PostMessageW(program.frame, WM_COMMAND, ID_住所録名前を付けて保存, 0);
    if (!running::AnswerFileDialog(program, book.wstring()))
        return false;
    HWND details = running::WaitForOtherWindow(program, L"", 10000, kSaveDetailsName);
    if (!details)
        return false;
    PostMessageW(details, WM_COMMAND, IDOK, 0);
    return pctest::WaitUntil([&] { return std::filesystem::exists(book); }, 10000);
}

// A card field's text once it has stopped changing (the card follows the
// cursor a moment later).
inline std::wstring SettledName(HWND card)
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

// The first shown window below root with the control id, or null.
inline HWND ShownChildById(HWND root, int id)
{
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        root,
        [](HWND child, LPARAM param) {
            auto* s = reinterpret_cast<Search*>(param);
            if (GetDlgCtrlID(child) != s->id || !IsWindowVisible(child)) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Types text into the list's current cell and ends the edit with Enter.
inline bool TypeIntoTheList(HWND grid, HWND editor, const std::wstring& text)
{
    running::PostTypedText(grid, text, WM_IME_CHAR);
    if (!pctest::WaitUntil([&] { return TextOf(editor) == text; }, 5000))
        return false;
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    return !IsWindowVisible(editor);
}

// A visible candidate popup of the program (its list is control 12008).
struct CandidateSearch {
    DWORD pid;
    HWND found = nullptr;
};
inline BOOL CALLBACK FindCandidateWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<CandidateSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || !IsWindowVisible(window) || !GetDlgItem(window, 12008)) return TRUE;
    search->found = window;
    return FALSE;
}
inline HWND ShownCandidates(const running::Program& program)
{
    CandidateSearch search{program.process.Id()};
    EnumWindows(&FindCandidateWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A key pressed in the program's editor, handed straight to it as the other
// list tests do (a posted key does not pass the input hooks under Wine).
inline void PostKey(HWND window, WPARAM key)
{
    SendMessageW(window, WM_KEYDOWN, key, 1);
    SendMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// A button of another process's dialog pressed, as a click does.
inline void ClickButton(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Picks an entry of a dialog's drop-down list by its text, as a user does.
inline bool ChooseInList(HWND dialog, int list, const wchar_t* text)
{
    const LRESULT at = SendDlgItemMessageW(dialog, list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(text));
    if (at < 0)
        return false;
    SendDlgItemMessageW(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
    return true;
}

// Empties a combo box's field, then types the text into it as a user does.
// Picks an address item in a dialog's drop-down list by the name a new book
// shows it under, as a user does.
inline bool ChooseItemInList(HWND dialog, int list, int item)
{
    if (ADL_AppInit() != 0)
        return false;
    CSprData shown;
    ADL_GetMandataOne(2, item, 20, shown);
    const std::u16string name(shown.Deref().ToText().View());
    ADL_AppTerm();
    return ChooseInList(dialog, list, std::wstring(name.begin(), name.end()).c_str());
}

inline void TypeIntoCombo(HWND dialog, int combo, const std::wstring& text)
{
    HWND field = FindWindowExW(GetDlgItem(dialog, combo), nullptr, L"Edit", nullptr);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    running::PostTypedText(field, text);
    pctest::WaitUntil([&] { return TextOf(field) == text; }, 5000);
}

// The year a send/receive column of a new book shows (items 103 to 111: its
// name begins with the year, "2027年賀状送"); 0 when unknown.
inline int SendRecvColumnYear(int item)
{
    int year = 0;
    if (ADL_AppInit() == 0 && ADL_InitJyusyo() == 0) {
        CSprData name;
        const std::u16string text = ADL_GetMandataOne(2, item, 20, name) == 0 ? name.ToText().Str() : u"";
        for (char16_t c : text.substr(0, 4)) {
            if (c < u'0' || c > u'9') {
                year = 0;
                break;
            }
            year = year * 10 + (c - u'0');
        }
        ADL_TermJyusyo();
    }
    ADL_AppTerm();
    return year;
}

// The year of the column of last year's received New Year cards that a new
// book shows (item 107, "2026年賀状受" in the 2027 season); 0 when unknown.
inline int LastYearsReceiveYear() { return SendRecvColumnYear(107); }

// A spreadsheet's CSV imported into the program's open book through
// 他形式の取り込みナビ from the menu; false when a step did not come or a
// window was left open.
inline bool ImportCsv(const running::Program& program, const std::filesystem::path& csv)
{
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    if (!running::TakeCsvThroughTheNavigator(program, csv.wstring()))
        return false;
    const bool settled = pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 15000);
    WaitForInputIdle(program.process.Handle(), 5000);
    return settled;
}

// The book of 300 (TestBook.h) written into dir as the CSV and imported.
inline bool ImportTheTestBook(const running::Program& program, const std::filesystem::path& dir)
{
    const std::filesystem::path csv = dir / L"友人300人.csv";
    testbook::WriteCsv(csv);
    return ImportCsv(program, csv);
}

}  // namespace addressprogram
