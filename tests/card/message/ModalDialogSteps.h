#pragma once
// What the tests of the message side's modal dialogs share: steps run once
// the dialog is up (its own message loop runs the timer), and a window's text.
#include <windows.h>

#include <functional>
#include <string>

namespace modalsteps {

inline std::function<void()>& PendingSteps() {
    static std::function<void()> steps;
    return steps;
}

inline void WhenUp(std::function<void()> steps) {
    PendingSteps() = std::move(steps);
    ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        auto run = std::move(PendingSteps());
        PendingSteps() = nullptr;
        if (run)
            run();
    });
}

inline std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

}  // namespace modalsteps
