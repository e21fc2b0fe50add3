#pragma once
// Stands a panel level with a control (a card page's or a list tool panel's
// button): the panel keeps its left edge and size, takes the top that
// centres it on the control, and is shown.
#include <windows.h>

void AlignWindowToControl(HWND window, HWND anchor);
