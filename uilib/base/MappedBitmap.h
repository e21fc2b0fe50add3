#pragma once
// Bitmap resources loaded with some of their colours replaced, so that
// pictures drawn in the standard greys follow the user's system colours.
#include <windows.h>
#include <commctrl.h>

// The packed bitmap resource of module with each colour of map (from) drawn
// in its replacement (to): colour tables of palette bitmaps, pixels of
// 24- and 32-bit ones. Null when the resource is missing or malformed.
HBITMAP LoadMappedBitmap(HMODULE module, LPCSTR name, const COLORMAP* map, int count);
// The button greys (0x808080, 0xC0C0C0, 0xDFDFDF) as the current shadow,
// face and light colours.
HBITMAP LoadSysColorBitmap(HMODULE module, LPCSTR name);
