#pragma once
// Starting PORTACD.exe from a test, finding its main frame and closing it.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"

// The window classes of the window table's panes: the placeholders, the
// card window's side view and the front side's settings screen.
inline bool IsPaneClass(const char* cls) {
    const std::string name(cls);
    return name == "PortacdPane" || name == "PortacdCardPane" || name == "PortacdFrontSelectView" ||
           name == "PortacdPanelForm";
}

namespace running {

inline std::string ProgramPath() {
    return pctest::WindowsPath(pctest::PathFromEnvironment("PC_PORTACD_EXE"));
}

// A started program. One that is still running when its case lets go of it
// (an assertion returned early, or it did not end when closed) is ended:
// left running, it would take over the next case's start as the one instance.
struct Program {
    pctest::ChildProcess process;
    HWND frame = nullptr;

    Program() = default;
    Program(Program&& other) noexcept : process(std::move(other.process)), frame(other.frame) { other.frame = nullptr; }
    Program& operator=(Program&& other) noexcept {
        if (this != &other) {
            EndIfRunning();
            process = std::move(other.process);
            frame = other.frame;
            other.frame = nullptr;
        }
        return *this;
    }
    ~Program() { EndIfRunning(); }

    void EndIfRunning() {
        if (process.Running()) {
            ::TerminateProcess(process.Handle(), 1);
            process.WaitForExit(10000);
        }
    }
};

inline constexpr wchar_t kStateKey[] = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\State";

// A value of the program's stored state; nullopt when it is not there.
inline std::optional<DWORD> ReadState(const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kStateKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Writes the value, or deletes it for nullopt.
inline void WriteState(const wchar_t* name, std::optional<DWORD> value) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kStateKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (value)
        ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value), sizeof *value);
    else
        ::RegDeleteValueW(key, name);
    ::RegCloseKey(key);
}

// Whether the start screen comes up when the program starts with no mode
// asked for (the user's "do not show" choice, kept by the program).
inline void SetStartScreenShown(bool shown) {
    WriteState(L"StartScreen", shown ? std::nullopt : std::optional<DWORD>(0));
}

// A start shows the mode the last run ended in: forgotten, it shows the
// front design, as a new user's first start does.
inline void ForgetLastMode() { WriteState(L"Mode", std::nullopt); }

// New cards start on the paper last chosen on the paper tabs: forgotten
// (the tab kept and the postcard page's choice), they start on the standard
// postcard whatever an earlier test chose.
inline void ForgetNewCardPaper() {
    for (const wchar_t* key : {L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\8",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\9"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

// New text frames start with the text-frame format confirmed last (its
// size and direction): forgotten, they start as a new user's do.
inline void ForgetTextFrameFormat() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\39");
}

// The automatic conversion's folder of converted books is the one used
// last: forgotten, it starts at the default data folder.
inline void ForgetAutoConvertFolder() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\115");
}

// The book a start opens is the one the last run opened or saved: forgotten,
// a start begins with the new book whatever an earlier case saved (and
// perhaps deleted with its folder).
inline void ForgetStartAddressBook() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\QnrFile");
}

// The recent card files and address books are kept from run to run:
// forgotten, the File menu and the history dialogs list nothing, as for a
// new user.
inline void ForgetRecentFiles() {
    for (const wchar_t* list : {L"RecentFileList", L"RecentFileListQNR"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER,
                         (std::wstring(L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\") + list).c_str());
}

// Work a killed run left is asked about at the next start: forgotten, a
// start is not held by the question whatever an earlier case ended.
inline void ForgetUnfinishedWork() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\Backup\\Unfinished");
}

// The main window's column widths are kept from run to run, and another
// test may have left the card column narrow: forgotten, the card column
// starts at its own width.
inline void ForgetColumnWidths() {
    for (const wchar_t* value : {L"ColumnWidth0", L"ColumnWidth1", L"ColumnWidth2"})
        WriteState(value, std::nullopt);
}

// The switch that makes a started program close itself at the latest: a
// last resort for one left running when its test is gone (the test kit's job
// ends it first). It must outlast any case on a loaded machine: a program
// that closed itself after a minute asked its save question in the middle of
// the longer cases, which then read what the question left, or did not end.
inline constexpr wchar_t kExitAfterSwitch[] = L"--exit-after=900000";

// Starts the program with the arguments (it ends itself after kExitAfterSwitch
// at the latest; show is a SW_ value or -1; folder, when given, is where it
// starts) and waits up to 20 s for its frame. The start screen stays away, as for a
// user who ticked its "do not show", and new cards start on the standard
// postcard: the tests that want otherwise start it with LaunchAsSet, which
// leaves the stored settings as they are.
inline Program LaunchAsSet(const std::wstring& arguments = L"", int show = -1, const std::wstring& folder = {});
inline Program Launch(const std::wstring& arguments = L"", int show = -1, const std::wstring& folder = {}) {
    SetStartScreenShown(false);
    ForgetNewCardPaper();
    ForgetStartAddressBook();
    ForgetUnfinishedWork();
    return LaunchAsSet(arguments, show, folder);
}

inline Program LaunchAsSet(const std::wstring& arguments, int show, const std::wstring& folder) {
    Program program;
    const std::string exe = ProgramPath();
    program.process =
        pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" " + kExitAfterSwitch + L" " + arguments, show,
                                    folder);
    if (program.process.Started())
        program.frame = pctest::WaitForProcessWindow(program.process.Id(), "qn:PORTACD", 20000);
    return program;
}

// Launch, then wait for the start-up to settle: the frame shows before the
// start-up has run its posted steps and its first layout, so wait until the
// program waits for input and the frame keeps its place.
inline Program Start() {
    Program program = Launch();
    if (program.frame) {
        ::WaitForInputIdle(program.process.Handle(), 10000);
        RECT before{}, after{};
        ::GetWindowRect(program.frame, &before);
        for (int i = 0; i < 20; ++i) {
            ::Sleep(100);
            ::GetWindowRect(program.frame, &after);
            if (::EqualRect(&before, &after))
                break;
            before = after;
        }
    }
    return program;
}

// Start for a test that measures the card on screen: with the card column
// at its own width, whatever width an earlier test left.
inline Program StartWithOwnColumns() {
    ForgetColumnWidths();
    return Start();
}

// The visible top-level windows of the program other than its frame
// (message boxes, dialogs), in the system's order. A tip is left out unless
// asked for: it shows wherever the pointer the last test left happens to
// rest over a control, and says nothing about what the program did.
struct BoxSearch {
    DWORD pid;
    HWND frame;
    std::vector<HWND> boxes;
    bool withTips = false;
};

inline BOOL CALLBACK FindOtherWindow(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || hwnd == s->frame || !::IsWindowVisible(hwnd))
        return TRUE;
    wchar_t name[32] = {};
    ::GetClassNameW(hwnd, name, 32);
    if (s->withTips || std::wstring_view(name) != L"tooltips_class32")
        s->boxes.push_back(hwnd);
    return TRUE;
}

inline std::vector<HWND> OtherWindows(const Program& program, bool withTips = false) {
    BoxSearch search{program.process.Id(), program.frame, {}, withTips};
    ::EnumWindows(&FindOtherWindow, reinterpret_cast<LPARAM>(&search));
    return search.boxes;
}

// The program's first shown top-level window of a class ("#32770" a dialog,
// "#32768" a pop-up menu, "tooltips_class32" a tip), or null.
inline HWND ShownWindowOfClass(const Program& program, const std::wstring& cls) {
    for (HWND window : OtherWindows(program, true)) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (cls == name)
            return window;
    }
    return nullptr;
}

inline BOOL CALLBACK AppendChildText(HWND child, LPARAM param) {
    wchar_t text[512] = {};
    ::GetWindowTextW(child, text, 512);
    *reinterpret_cast<std::wstring*>(param) += text;
    return TRUE;
}

inline std::wstring WindowTexts(HWND window) {
    std::wstring texts;
    ::EnumChildWindows(window, &AppendChildText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The texts of the first other window, empty when there is none.
inline std::wstring OtherWindowTexts(const Program& program, HWND* found = nullptr) {
    const std::vector<HWND> boxes = OtherWindows(program);
    if (found)
        *found = boxes.empty() ? nullptr : boxes.front();
    return boxes.empty() ? std::wstring() : WindowTexts(boxes.front());
}

// Waits up to timeoutMs for another window of the program whose texts hold
// part (with an empty part: one with the child control id); that window, or null.
inline HWND WaitForOtherWindow(const Program& program, const std::wstring& part, DWORD timeoutMs = 10000,
                               int childId = 0) {
    HWND box = nullptr;
    pctest::WaitUntil(
        [&] {
            for (HWND window : OtherWindows(program))
                if ((childId && ::GetDlgItem(window, childId)) ||
                    (!part.empty() && WindowTexts(window).find(part) != std::wstring::npos)) {
                    box = window;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return box;
}

// Posts text to a window of the program as typing delivers it: one message
// (WM_CHAR, or WM_IME_CHAR as an input method sends) per UTF-16 unit, a
// surrogate pair as two, read by the program's own message loop.
inline void PostTypedText(HWND window, const std::wstring& text, UINT message = WM_CHAR) {
    for (wchar_t unit : text)
        ::PostMessageW(window, message, unit, 1);
}

// The program's own file dialog: its name box and type box (an open
// dialog's), and a save dialog's format box.
constexpr int kFileNameBox = 2007, kFileTypeBox = 2010, kFileFormatBox = 2106;

// Waits for the program's file dialog; null when none came.
inline HWND WaitForFileDialog(const Program& program, DWORD timeoutMs = 15000) {
    return WaitForOtherWindow(program, L"", timeoutMs, kFileNameBox);
}

// Types name (a full path, or a name in the folder shown) into the file
// dialog and presses OK; true when the dialog took it and went away.
inline bool AnswerFileDialog(HWND dialog, const std::wstring& name, DWORD timeoutMs = 15000) {
    if (!dialog)
        return false;
    ::SendMessageW(::GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, timeoutMs);
}

inline bool AnswerFileDialog(const Program& program, const std::wstring& name, DWORD timeoutMs = 15000) {
    return AnswerFileDialog(WaitForFileDialog(program, timeoutMs), name, timeoutMs);
}

// Clicks button until the program's file dialog shows (a click a busy
// machine delivered before its window took input is clicked again); the
// dialog, or null.
inline HWND ClickForFileDialog(const Program& program, HWND button, DWORD timeoutMs = 15000) {
    HWND dialog = nullptr;
    pctest::WaitUntil(
        [&] {
            ::PostMessageW(button, BM_CLICK, 0, 0);
            return (dialog = WaitForFileDialog(program, 2000)) != nullptr;
        },
        timeoutMs);
    return dialog;
}

// Whether window stands above other in the system's Z order.
inline bool StandsAbove(HWND window, HWND other) {
    for (HWND above = ::GetWindow(other, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        if (above == window)
            return true;
    return false;
}

// A dialog of the program as the user must find it after a window over it
// closed or the main window was clicked: shown, above the main window and,
// once the program has settled, still there. what names the step in failures.
inline bool StaysAboveTheFrame(const Program& program, HWND dialog, const std::string& what) {
    // The system may reorder the windows a moment after an activation: the
    // dialog must stand above for a while on end.
    ::WaitForInputIdle(program.process.Handle(), 5000);
    DWORD since = ::GetTickCount();
    const bool above = pctest::WaitUntil(
        [&] {
            if (!StandsAbove(dialog, program.frame))
                since = ::GetTickCount();
            return ::GetTickCount() - since >= 400;
        },
        3000);
    EXPECT_TRUE(::IsWindowVisible(dialog)) << what << ": the dialog is hidden";
    EXPECT_TRUE(above) << what << ": the dialog fell behind the main window";
    return ::IsWindowVisible(dialog) && above;
}

// The same, and the dialog is the one in front that takes the keyboard: Esc
// pressed on the keyboard closes it and the main window takes input again.
inline bool InFrontAndClosedByEsc(const Program& program, HWND dialog, const std::string& what) {
    if (!StaysAboveTheFrame(program, dialog, what))
        return false;
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::GetForegroundWindow() == dialog; }, 5000))
        << what << ": the keyboard goes elsewhere";
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_ESCAPE;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
    const bool closed = pctest::WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 10000);
    EXPECT_TRUE(closed) << what << ": Esc did not close the dialog";
    const bool enabled = pctest::WaitUntil([&] { return ::IsWindowEnabled(program.frame) != FALSE; }, 10000);
    EXPECT_TRUE(enabled) << what << ": the main window stays disabled";
    return closed && enabled;
}

// Help asked for in dialog by pressing the help button with the id, or F1
// in the control: a new user's program has no help file, so it says so,
// naming the file; the box is saved as shot and closed. True when all that
// came and the dialog stayed open, above the main window and in front.
inline bool HelpSaysTheHelpFileIsMissing(const Program& program, HWND dialog, HWND control, bool f1,
                                         const std::string& shot) {
    if (!dialog || !control)
        return false;
    if (f1)
        ::PostMessageW(control, WM_KEYDOWN, VK_F1, 0);
    else
        pctest::PostClick(control, 5, 5);
    HWND box = WaitForOtherWindow(program, L"ヘルプファイルが見つからない");
    EXPECT_TRUE(box) << shot << ": nothing said of the help file";
    if (box) {
        EXPECT_NE(WindowTexts(box).find(L"PORTACD.CHM"), std::wstring::npos) << shot;
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog, box}), shot);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return box && pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000) &&
           StaysAboveTheFrame(program, dialog, shot) &&
           pctest::WaitUntil([&] { return ::GetForegroundWindow() == dialog; }, 5000);
}

// The program's file dialog (null: none came), with F1 pressed where the
// user types the name: as above, then the dialog is cancelled. True when all
// that came and the dialog stayed until cancelled.
inline bool F1InFileDialogSaysTheHelpFileIsMissing(const Program& program, HWND dialog, const std::string& shot) {
    if (!dialog)
        return false;
    HWND name = ::GetDlgItem(dialog, kFileNameBox);
    HWND edit = ::GetWindow(name, GW_CHILD) ? ::GetWindow(name, GW_CHILD) : name;
    const bool stayed = HelpSaysTheHelpFileIsMissing(program, dialog, edit, true, shot);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000) && stayed;
}

// The same in the file dialog a menu command opens.
inline bool F1InTheCommandsFileDialogSaysTheHelpFileIsMissing(const Program& program, UINT command,
                                                              const std::string& shot) {
    ::PostMessageW(program.frame, WM_COMMAND, command, 0);
    return F1InFileDialogSaysTheHelpFileIsMissing(program, WaitForFileDialog(program), shot);
}

// 他形式の取り込みナビ once its first step shows (opened from the menu or
// the start screen): the CSV kind, the steps as they stand (the current
// book, its end), the file, and the column mapping the headings make;
// atMapping sees the mapping before its OK. False when a step did not come.
inline bool TakeCsvThroughTheNavigator(const Program& program, const std::wstring& csv,
                                       const std::function<void(HWND)>& atMapping = {}) {
    constexpr int kStepsList = 11190, kMapping = 11011, kMappingItems = 11152;
    HWND formats = WaitForOtherWindow(program, L"取り込む住所録の形式を選んで");
    if (!formats)
        return false;
    ::PostMessageW(formats, WM_COMMAND, IDOK, 0);  // the CSV is the first
    HWND steps = WaitForOtherWindow(program, L"", 10000, kStepsList);
    if (!steps)
        return false;
    ::PostMessageW(steps, WM_COMMAND, IDOK, 0);
    if (!AnswerFileDialog(program, csv))
        return false;
    HWND mapping = WaitForOtherWindow(program, L"", 10000, kMapping);
    if (!mapping || !pctest::WaitUntil(
                        [&] { return ::SendMessageW(::GetDlgItem(mapping, kMappingItems), LVM_GETITEMCOUNT, 0, 0) > 0; },
                        10000))
        return false;
    if (atMapping)
        atMapping(mapping);
    ::PostMessageW(mapping, WM_COMMAND, IDOK, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(mapping); }, 10000);
}

// Where a common toolbar of the program draws the button of the command, in
// the bar's client coordinates; false when the bar has no such button.
inline bool ToolbarButtonRect(HWND bar, UINT command, RECT& rect) {
    const LRESULT index = ::SendMessageW(bar, TB_COMMANDTOINDEX, command, 0);
    return index >= 0 &&
           pctest::SendWithBufferInProcess(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), &rect, sizeof rect, nullptr);
}

// Clicks the bar's button of the command where the program draws it; false
// when the bar has no such button.
inline bool ClickToolbarButton(HWND bar, UINT command) {
    RECT rect{};
    if (!ToolbarButtonRect(bar, command, rect))
        return false;
    const POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    pctest::PostMouse(bar, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(bar, WM_LBUTTONUP, at);
    return true;
}

// A window text for a failure message.
inline std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// A menu or button text as a user reads it, without its access key, shortcut
// and dots: "印刷(&P)...\tCtrl+P" → "印刷".
inline std::wstring PlainText(std::wstring text) {
    if (const auto tab = text.find(L'\t'); tab != std::wstring::npos)
        text.resize(tab);
    if (const auto key = text.find(L"(&"); key != std::wstring::npos)
        text.resize(key);
    while (!text.empty() && text.back() == L'.')
        text.pop_back();
    std::erase(text, L'&');
    return text;
}

// The command of a menu item found by its path of texts in one of the
// program's menus (108 on the card sides, 238 in the address book), as a
// user reads them; 0 when there is no such item.
inline UINT MenuCommand(int menuId, std::initializer_list<const wchar_t*> path) {
    const std::string program = ProgramPath();
    std::wstring file(program.size(), L'\0');
    file.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, program.c_str(), static_cast<int>(program.size()),
                                                               file.data(), static_cast<int>(file.size()))));
    HMODULE module = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HMENU menu = module ? ::LoadMenuW(module, MAKEINTRESOURCEW(menuId)) : nullptr;
    UINT found = 0;
    HMENU level = menu;
    std::size_t depth = 0;
    for (const wchar_t* part : path) {
        ++depth;
        HMENU next = nullptr;
        for (int i = 0, n = level ? ::GetMenuItemCount(level) : 0; i < n; ++i) {
            wchar_t text[128] = {};
            ::GetMenuStringW(level, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            if (PlainText(text) != part)
                continue;
            if (depth == path.size())
                found = ::GetMenuItemID(level, i);
            else
                next = ::GetSubMenu(level, i);
            break;
        }
        if (depth < path.size() && !(level = next))
            break;
    }
    if (menu)
        ::DestroyMenu(menu);
    if (module)
        ::FreeLibrary(module);
    return found == static_cast<UINT>(-1) ? 0 : found;
}

inline std::wstring FrameTitle(HWND frame) {
    wchar_t title[256] = {};
    ::GetWindowTextW(frame, title, 256);
    return title;
}

// A visible child window of parent that match accepts, or null.
template <typename Match>
inline HWND FindVisibleChild(HWND parent, Match match) {
    struct Search {
        Match& match;
        HWND found;
    } search{match, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!::IsWindowVisible(child) || !s->match(child))
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// After a close was asked for: answers the save questions (いいえ for cards,
// はい for the book), expects the program to end cleanly and lets it go;
// whether the book was asked about.
inline bool AnswerCloseQuestions(Program& program) {
    constexpr int kYes = 1008, kNo = 1009;
    bool bookAsked = false;
    for (int asked = 0; asked < 5; ++asked) {
        HWND question = WaitForOtherWindow(program, L"保存しますか", asked ? 5000 : 10000);
        if (!question)
            break;
        const bool card = WindowTexts(question).find(L"はがき") != std::wstring::npos;
        bookAsked = bookAsked || !card;
        ::PostMessageW(question, WM_COMMAND, card ? kNo : kYes, 0);
        pctest::WaitUntil([&] { return !::IsWindow(question); }, 5000);
    }
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = Program{};
    return bookAsked;
}

// A print run's progress window comes and goes (the frame is disabled while
// it stands): waits until nothing but the frame has shown for two seconds.
inline void WaitUntilQuiet(const Program& program, DWORD timeoutMs) {
    DWORD quietSince = ::GetTickCount();
    pctest::WaitUntil(
        [&] {
            if (!OtherWindows(program).empty() || !::IsWindowEnabled(program.frame))
                quietSince = ::GetTickCount();
            return ::GetTickCount() - quietSince > 2000;
        },
        timeoutMs);
}

// Closes the frame and expects the program to end cleanly.
inline void Close(Program& program) {
    if (program.frame)
        ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (program.process.Started()) {
        EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    }
    program = Program{};
}

}  // namespace running
