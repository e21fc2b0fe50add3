#pragma once
// A group of radio buttons given as windows: from the first one along its
// next siblings, up to (not including) the next window with WS_GROUP.
// Windows that are not radio buttons are passed over.
#include <windows.h>

// The index of the checked radio button among the group's radio buttons, -1
// when none is checked.
int GetRadioGroupIndexOfWindows(HWND first);
// Checks the radio button of that index and unchecks the others.
void SetRadioGroupIndexOfWindows(HWND first, int index);
