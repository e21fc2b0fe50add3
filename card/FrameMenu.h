#pragma once
// A right-click menu of the card window: the first pop-up of menu resource
// `menu`, shown at a screen point for the main window, which greys its items
// and takes the command chosen (owner when there is no main window).
#include <windows.h>

bool ShowFrameMenu(UINT menu, POINT at, HWND owner);
