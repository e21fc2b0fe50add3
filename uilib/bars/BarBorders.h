#pragma once
// The border lines of a control bar or dock bar: the sides its bar style
// names (CBRS_BORDER_*), plain or 3-D, drawn in the bar's own colours.
#include <windows.h>

struct BarBorderColours {
    COLORREF dark;
    COLORREF highlight;
    COLORREF frame;  // in place of dark where the system has no 3-D look
};

// Draws the borders of style into rect (window coordinates) and shrinks rect
// by the border widths of the sides drawn.
void DrawBarBorders(HDC dc, RECT& rect, DWORD style, const BarBorderColours& colours);
