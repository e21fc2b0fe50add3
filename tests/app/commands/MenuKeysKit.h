#pragma once
// Keys as the keyboard gives them to the running program: one key, Alt with
// a dialog's access key, and a menu command by its access letters.
#include <windows.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "common/WindowTestKit.h"

namespace menukeys {

inline void SendKeys(const std::vector<std::pair<WORD, bool>>& keys) {
    std::vector<INPUT> inputs;
    for (const auto& [key, up] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
    SendKeys(std::vector<std::pair<WORD, bool>>(keys));
}

inline void PressKey(WORD key) { SendKeys({{key, false}, {key, true}}); }

inline void AltKey(WORD key) { SendKeys({{VK_MENU, false}, {key, false}, {key, true}, {VK_MENU, true}}); }

// Alt, then each letter in turn: the menu's, then the item's (none: the menu stays open).
inline void MenuKeys(HWND frame, std::initializer_list<WORD> letters) {
    ::SetForegroundWindow(frame);
    pctest::PumpFor(100);
    PressKey(VK_MENU);
    for (WORD letter : letters) {
        pctest::PumpFor(150);
        PressKey(letter);
    }
}

}  // namespace menukeys
