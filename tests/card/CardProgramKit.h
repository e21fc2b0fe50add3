#pragma once
// What the program tests of cards do as a user would: save from the menu
// and wait for the file, and type on the keyboard.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RunningProgram.h"
#include "WindowTestKit.h"
#include "commands/CommandIds.h"

namespace cardprogram {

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
        static_cast<DWORD>(timeoutMs));
}

// Characters as a keyboard of any layout gives them to the focused window.
inline void PressKeysOf(const std::wstring& text) {
    for (wchar_t unit : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = unit;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
    }
}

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

}  // namespace cardprogram
