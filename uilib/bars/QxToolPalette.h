#pragma once
// The palette a toolbar realises on a screen of 256 colours or fewer.
#include <windows.h>

// Whether the screen works through a palette (RC_PALETTE).
bool ToolScreenHasPalette();
// The toolbar's own 256-entry palette: the 20 static system colours first,
// then a grey ramp and a 6×6×6 colour cube.
HPALETTE CreateToolPalette();
// A palette of the colour table of an 8-bit bitmap resource; null for other
// depths or a resource that is not a whole bitmap.
HPALETTE CreateBitmapPalette(HMODULE module, LPCSTR name);
