#include "cardcontrols/win/CustomerBarcodePainter.h"

#include <cmath>

namespace qn::ctl {

void PaintCustomerBarcode(HDC dc, const std::vector<Bar>& bars, const BarGeometry& geometry, POINT origin,
                          double pixelsPerMmX, double pixelsPerMmY, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    if (!brush)
        return;
    // Geometry is in 0.01 mm.
    const auto x = [&](double units) { return origin.x + static_cast<LONG>(std::lround(units * pixelsPerMmX / 100)); };
    const auto y = [&](double units) { return origin.y + static_cast<LONG>(std::lround(units * pixelsPerMmY / 100)); };
    for (const BarRect& r : LayoutBars(bars, geometry)) {
        const RECT bar{x(r.left), y(r.top), x(r.right), y(r.bottom)};
        ::FillRect(dc, &bar, brush);
    }
    ::DeleteObject(brush);
}

}  // namespace qn::ctl
