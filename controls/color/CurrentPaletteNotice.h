#pragma once
// Tells every colour select and colour grid of this thread's windows that
// the current palette changed (loaded anew, its colours edited, another
// palette chosen): each shows the new colours at once, quietly.
#include <windows.h>

// except: a grid its owner gives the palette itself, or null.
void NotifyCurrentPaletteChanged(HWND except = nullptr);
