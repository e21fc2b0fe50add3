#pragma once
// The few drawing operations of the style lists: solid fills, lines drawn
// from a dash list, ruled lines and shading patterns (controls/list/core/
// LinePatterns.h says what each looks like). Everything is drawn with
// rectangles, so a row looks the same on the screen and in a bitmap.
#include <windows.h>

#include "controls/list/core/LinePatterns.h"

namespace StylePainter {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A horizontal line from x0 up to x1 (not included) with its top row at
// top. Dash runs count in units of thickness pixels, as a wide pen's do.
void DrawDashedLine(HDC dc, int x0, int x1, int top, int thickness, const DashList& dashes, COLORREF colour);
// The same, centred on the row y.
void DrawLineStyle(HDC dc, int x0, int x1, int y, int thickness, const DashList& dashes, COLORREF colour);
// Ruled line number (1-15), centred on the row y; false outside the range.
bool DrawRuledLine(HDC dc, int x0, int x1, int y, int number, COLORREF colour);
// Shading pattern number (0-7, 16 solid) in foreground over background,
// aligned to the rectangle's top-left corner; false for other numbers.
bool FillShading(HDC dc, const RECT& rect, int number, COLORREF foreground, COLORREF background);

}  // namespace StylePainter
