#pragma once
// Drawing of colours, gradations and hatchings into any device context (a
// window, a metafile, a printer): every fill is plain GDI output, so the
// three look the same.
#include <windows.h>

#include "controls/color/core/CellGridLayout.h"
#include "controls/color/core/Gradation.h"
#include "controls/color/core/HatchingPattern.h"
#include "controls/color/core/TransitionColorTable.h"
#include "misc/core/Gradient.h"

namespace qn::color {

// The renderer's description of a gradation: the course's stops, then its
// start colour at 0 and its end colour at 100; black to white without one.
qn::misc::GradientDesc BuildGradientSpec(const CxqnGradation& gradation, const CQxTransitionColorTable* course);
// Fills rect with the rendered gradation; false when it cannot be rendered.
bool FillGradient(HDC dc, const RECT& rect, const qn::misc::GradientDesc& desc);

// Stock hatching pattern id (1..90), tiled from the rectangle's corner.
void DrawStockHatch(HDC dc, const RECT& rect, int id, COLORREF fore, COLORREF back);
// A user pattern in an 8-cell picture: its 8 x 8 matrix, or the smallest
// larger one scaled down; a pattern without matrices draws the background.
void DrawUserHatch(HDC dc, const RECT& rect, const CxqnHatchingPattern& pattern, COLORREF fore, COLORREF back);

// A halftone of colour over white: every other pixel, from the rectangle's corner.
void FillHalftone(HDC dc, const RECT& rect, COLORREF colour);
// A picker's pattern cell: stock id 1..90 or user pattern id - 91 of table;
// false (nothing drawn) when there is no such pattern.
bool DrawHatchingById(HDC dc, const RECT& rect, long id, const CxqnHatchingPatternTable& table, COLORREF fore,
                      COLORREF back);
// A picker's gradation cell in course (black to white without one); the
// face colour when there is no gradation or it cannot be rendered.
void DrawGradationCell(HDC dc, const RECT& rect, const CxqnGradation* gradation, const CQxTransitionColorTable* course);

inline RECT ToRect(const GridRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel line from (x1, y1) up to, not including, (x2, y2).
void SolidLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour, int width = 1);

}  // namespace qn::color
