#pragma once
// A notice with an information icon and a box that keeps it from showing
// again until the program is started again (the box's state is the caller's
// flag, kept in memory only).
#include <windows.h>

#include <functional>

struct RunNotice {
    UINT templateId = 0;
    int icon = 0;
    int doNotShowBox = 0;
    bool* doNotShow = nullptr;
    std::function<void(HWND)> fill;  // the notice's own texts, on opening
};

// The dialog's result; 0 without showing while the flag is set.
INT_PTR ShowRunNotice(HWND owner, const RunNotice& notice);
