#pragma once
// What the program tests of cards do as a user would: save from the menu
// and wait for the file, type on the keyboard, and write a text frame's
// text through the text screen.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "card/ShownCard.h"
#include "card/message/TextPanel.h"
#include "print/SpooledPdfs.h"
#include "commands/CommandIds.h"

namespace cardprogram {

// Whether the program has let go of the file: a save is seen on disk as soon
// as it starts writing, and a card read before it is whole has lost frames.
// Opened with no sharing, the file is refused while the program still holds it.
inline bool WaitUntilLetGo(const std::filesystem::path& file, DWORD timeoutMs = 15000) {
    return pctest::WaitUntil(
        [&] {
            HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (handle == INVALID_HANDLE_VALUE)
                return false;
            ::CloseHandle(handle);
            return true;
        },
        timeoutMs);
}

// Posts 上書き保存 (behind whatever the program was given to do) and waits
// until the file is written again. File times come back here in whole
// seconds, so the file is dated an hour back first: a write within the second
// of the last one still shows.
inline bool PostOverwriteSave(const running::Program& program, const std::filesystem::path& file,
                              int timeoutMs = 10000) {
    std::error_code error;
    const auto dated = std::filesystem::last_write_time(file, error) - std::chrono::hours(1);
    if (!error)
        std::filesystem::last_write_time(file, dated, error);
    if (error)
        return false;
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    return pctest::WaitUntil(
               [&] {
                   std::error_code seen;
                   const auto written = std::filesystem::last_write_time(file, seen);
                   return !seen && written != dated;
               },
               static_cast<DWORD>(timeoutMs)) &&
           WaitUntilLetGo(file, static_cast<DWORD>(timeoutMs));
}

// A new card of the mode's side (ID_おもて編集 or ID_うら編集) in the running
// program, saved under file; its view, null when it did not come or was not saved.
inline HWND NewCardSavedAs(running::Program& program, const std::filesystem::path& file, UINT mode) {
    ::SendMessageW(program.frame, WM_COMMAND, mode, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    HWND view = nullptr;
    if (!pctest::WaitUntil([&] { return (view = shown::ShownCardView(program.frame)) != nullptr; }, 10000))
        return nullptr;
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    if (!running::AnswerFileDialog(program, file.wstring()) ||
        !pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000) || !WaitUntilLetGo(file))
        return nullptr;
    return view;
}

// A new message side in the running program, saved under file.
inline HWND NewBackCardSavedAs(running::Program& program, const std::filesystem::path& file) {
    return NewCardSavedAs(program, file, ID_うら編集);
}

// 印刷 of the card shown on the test's PDF printer (表示しているはがき, no
// question per card; the book may have no records); the PDF it spooled,
// told from other programs' by belongs, empty when none came. The dialog's
// picture goes to the screenshot named.
inline std::filesystem::path PrintShownCard(const running::Program& program, const char* dialogShot,
                                            const spooled::Belongs& belongs) {
    constexpr int kShownCardRadio = 2113, kConfirmEachCheck = 9253;
    const std::set<std::filesystem::path> before = spooled::SpooledPdfs();
    ::PostMessageW(program.frame, WM_COMMAND, ID_印刷設定, 0);
    HWND print = running::WaitForOtherWindow(program, L"", 10000, kShownCardRadio);
    if (!print)
        return {};
    pctest::SaveScreenshot(pctest::CaptureClient(print), dialogShot);
    ::SendMessageW(::GetDlgItem(print, kShownCardRadio), BM_CLICK, 0, 0);
    ::SendMessageW(::GetDlgItem(print, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    ::PostMessageW(print, WM_COMMAND, IDOK, 0);
    if (!pctest::WaitUntil([&] { return !::IsWindow(print); }, 10000))
        return {};
    running::WaitUntilQuiet(program, 40000);
    return spooled::NewPdf(before, belongs);
}

using pctest::PressKeysOf;

// One key as the keyboard gives it, with Ctrl and Shift held when asked
// (the program asks the key state).
inline void PressKey(WORD key, bool control = false, bool shift = false) {
    std::vector<INPUT> keys;
    const auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    };
    if (control)
        add(VK_CONTROL, false);
    if (shift)
        add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift)
        add(VK_SHIFT, true);
    if (control)
        add(VK_CONTROL, true);
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// The window that has the keyboard in the program's thread.
inline HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The text screen's box once it has the keyboard, as 挿入 > 文章の追加
// leaves it (the new frame's text selected in it); null when it never came.
inline HWND FocusedTextBox(const running::Program& program, DWORD timeoutMs = 15000) {
    HWND box = nullptr;
    pctest::WaitUntil(
        [&] {
            box = pctest::FindDescendantById(program.frame, CTextPanel::kTextBox);
            return box && ::IsWindowVisible(box) && FocusOf(box) == box;
        },
        timeoutMs);
    return box && FocusOf(box) == box ? box : nullptr;
}

inline std::wstring TextOf(HWND box) {
    std::wstring text(9000, L'\0');
    const auto length = ::SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

// Writes what the text screen's box holds into the selected text frames as
// a user does once it shows expected: Enter marks the box for writing,
// Backspace takes the line back (a key that keeps the write pending) and Tab
// leaves the box, which writes at once. False when the box never showed
// expected or kept the keyboard.
inline bool WriteTextBox(const running::Program& program, HWND box, const std::wstring& expected) {
    if (!pctest::WaitUntil([&] { return TextOf(box) == expected; }, 15000))
        return false;
    ::SetForegroundWindow(program.frame);
    PressKey(VK_RETURN);
    PressKey(VK_BACK);
    PressKey(VK_TAB);
    return pctest::WaitUntil([&] { return FocusOf(box) != box; }, 15000);
}

// 挿入 > 文章の追加, then text typed into the text screen's box (posted as
// typing gives it, WM_CHAR or WM_IME_CHAR) and written into the new frame.
inline bool AddTextFrameTyped(const running::Program& program, const std::wstring& text, UINT message = WM_CHAR) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
    HWND box = FocusedTextBox(program);
    if (!box)
        return false;
    running::PostTypedText(box, text, message);
    return WriteTextBox(program, box, text);
}

}  // namespace cardprogram
