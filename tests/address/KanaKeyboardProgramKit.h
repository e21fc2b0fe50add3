#pragma once
// The on-screen kana keyboard docked in a pane of the running program.
#include <windows.h>

namespace kanakeyboard {

// Every shown key of the docked keyboard lies inside the pane, in sight.
inline bool KeysInPane(HWND keyboard, HWND pane)
{
    RECT room{};
    ::GetWindowRect(pane, &room);
    int keys = 0;
    for (HWND key = ::GetWindow(keyboard, GW_CHILD); key; key = ::GetWindow(key, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(key))
            continue;
        RECT at{};
        ::GetWindowRect(key, &at);
        if (at.left < room.left || at.right > room.right || at.top < room.top || at.bottom > room.bottom)
            return false;
        ++keys;
    }
    return keys > 90;
}

}  // namespace kanakeyboard
