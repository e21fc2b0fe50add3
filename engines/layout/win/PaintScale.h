#pragma once
// Where page coordinates (0.01 mm) land on a device: the scale in pixels per
// unit and the device point of the page's origin.
#include <cmath>
#include <cstdint>

namespace qn::pcx {

struct PaintScale {
    double pixelsPerUnit = 96.0 / 2540.0;
    double originX = 0;
    double originY = 0;

    // Zoom in percent at a device resolution in dots per inch.
    static PaintScale Of(std::int32_t zoomPercent, int dpi, double originX = 0, double originY = 0)
    {
        return {dpi * zoomPercent / (2540.0 * 100.0), originX, originY};
    }

    int X(std::int32_t x) const { return static_cast<int>(std::lround(originX + x * pixelsPerUnit)); }
    int Y(std::int32_t y) const { return static_cast<int>(std::lround(originY + y * pixelsPerUnit)); }
    double Length(std::int32_t units) const { return units * pixelsPerUnit; }
    // A device length back in page units.
    std::int32_t Units(double pixels) const { return static_cast<std::int32_t>(std::lround(pixels / pixelsPerUnit)); }
    std::int32_t PageX(int x) const { return Units(x - originX); }
    std::int32_t PageY(int y) const { return Units(y - originY); }
};

}  // namespace qn::pcx
