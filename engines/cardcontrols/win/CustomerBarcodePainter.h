#pragma once
// Draws the customer barcode's bars into any device context as rectangles
// at the device's own resolution (a scaled font misses the bar tolerances).
#include <windows.h>

#include <vector>

#include "cardcontrols/core/CustomerBarcodeBars.h"

namespace qn::ctl {

// origin: the symbol's top left in device pixels; pixelsPerMmX/Y: the
// device resolution. Each bar edge is rounded on its own, so that the pitch
// holds on average across the symbol.
void PaintCustomerBarcode(HDC dc, const std::vector<Bar>& bars, const BarGeometry& geometry, POINT origin,
                          double pixelsPerMmX, double pixelsPerMmY, COLORREF color = RGB(0, 0, 0));

}  // namespace qn::ctl
