/*
 * Renders a gradient in two stages. The stops are sorted and expanded into a colour table over the
 * positions, then Shape turns each pixel row into table indexes and the pixel loop copies the
 * colours they select. Shape measures the rectangle once in its constructor, and Row scales its
 * distances by those extents, so the two must change together.
 */
#include "misc/core/Gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qn::misc {
namespace {

// Positions are whole percents; a table at 1/16 percent keeps every stop exact.
constexpr int kSteps = 16;
// Both ends count, hence the extra entry: indexes run from 0 to 1600.
constexpr int kTableSize = 100 * kSteps + 1;

// Blue first, in the byte order of the pixel buffer.
struct Bgr {
    std::uint8_t b, g, r;
};

// Works on a copy, leaving the caller's stops as they are; desc.count must have been checked
// against the array size. The stable sort keeps stops at equal positions in their given order,
// which decides the colour at a hard edge.
std::vector<GradientStop> SortedStops(const GradientDesc& desc)
{
    std::vector<GradientStop> stops(desc.stops, desc.stops + desc.count);
    for (GradientStop& s : stops)
        s.position = std::clamp<std::int16_t>(s.position, 0, 100);
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
    return stops;
}

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double f)
{
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
}

Bgr ColorAt(const std::vector<GradientStop>& stops, double t)
{
    std::size_t i = 0;
    // Finds the last stop at or before t, so among stops at one position the last wins. The next
    // stop then lies strictly beyond t, which keeps the division below away from zero.
    while (i + 1 < stops.size() && stops[i + 1].position <= t)
        ++i;
    const GradientStop& lo = stops[i];
    // Ahead of the first stop and behind the last one the colour stays flat.
    if (i + 1 == stops.size() || t <= lo.position)
        return {BlueOf(lo.color), GreenOf(lo.color), RedOf(lo.color)};
    const GradientStop& hi = stops[i + 1];
    // Between stops at 20 and 60, t = 30 gives f = 0.25.
    const double f = (t - lo.position) / (hi.position - lo.position);
    return {Mix(BlueOf(lo.color), BlueOf(hi.color), f), Mix(GreenOf(lo.color), GreenOf(hi.color), f),
            Mix(RedOf(lo.color), RedOf(hi.color), f)};
}

// Position (0-100) of each pixel for one shape.
class Shape {
public:
    // Expects a checked type and a width and height of at least 1. maxX_ and maxY_ are the
    // coordinates of the last pixel, so a single column or row has extent 0.
    Shape(const GradientDesc& desc, int width, int height)
        : type_(static_cast<GradientType>(desc.typeMinus1)), maxX_(width - 1.0), maxY_(height - 1.0)
    {
        cx_ = std::clamp(desc.centerX, 0, 100) / 100.0 * maxX_;
        cy_ = std::clamp(desc.centerY, 0, 100) / 100.0 * maxY_;
        const double rad = desc.angle * 3.14159265358979323846 / 180.0;
        dirX_ = std::cos(rad);
        dirY_ = -std::sin(rad);  // rows grow downwards
        const double corners[4][2] = {{0, 0}, {maxX_, 0}, {0, maxY_}, {maxX_, maxY_}};
        sMin_ = sMax_ = 0;
        bool first = true;
        for (const auto& c : corners) {
            // Projects the corner onto the direction. The smallest and largest projections mark
            // where the linear course starts and ends.
            const double s = c[0] * dirX_ + c[1] * dirY_;
            const double dx = std::abs(c[0] - cx_), dy = std::abs(c[1] - cy_);
            sMin_ = first ? s : std::min(sMin_, s);
            sMax_ = first ? s : std::max(sMax_, s);
            first = false;
            farEuclid_ = std::max(farEuclid_, std::hypot(dx, dy));
            farChebyshev_ = std::max(farChebyshev_, std::max(dx, dy));
        }
        // Distance to the farther edge on each axis, so that the per-axis ratios don't exceed 1.
        rx_ = std::max(cx_, maxX_ - cx_);
        ry_ = std::max(cy_, maxY_ - cy_);
    }

    // Table indexes (position x kSteps) of one row, each shape in its own
    // loop so that the per-pixel work stays a few multiplies.
    void Row(int y, int width, std::int32_t* out) const
    {
        constexpr double kScale = 100.0 * kSteps;
        const double dy = y - cy_;
        switch (type_) {
        case GradientType::Linear: {
            const double span = sMax_ - sMin_;
            // Only the column part varies within a row. At angle 0 and width 5 the step is 400,
            // giving indexes 0, 400, 800, 1200 and 1600. A zero span puts every pixel at index 0.
            const double step = span > 0 ? dirX_ / span * kScale : 0.0;
            const double base = span > 0 ? (y * dirY_ - sMin_) / span * kScale : 0.0;
            for (int x = 0; x < width; ++x)
                out[x] = Index(base + x * step);
            break;
        }
        case GradientType::Radial: {
            const double scale = farEuclid_ > 0 ? kScale / farEuclid_ : 0.0;
            const double dy2 = dy * dy;
            for (int x = 0; x < width; ++x) {
                const double dx = x - cx_;
                out[x] = Index(std::sqrt(dx * dx + dy2) * scale);
            }
            break;
        }
        case GradientType::Box: {
            const double scale = farChebyshev_ > 0 ? kScale / farChebyshev_ : 0.0;
            const double ady = std::abs(dy);
            for (int x = 0; x < width; ++x)
                out[x] = Index(std::max(std::abs(x - cx_), ady) * scale);
            break;
        }
        case GradientType::Ellipse: {
            const double ry = Ratio(dy, ry_);
            const double ry2 = ry * ry;
            for (int x = 0; x < width; ++x) {
                const double rx = Ratio(x - cx_, rx_);
                // Where both ratios are 1 this comes to about 2263, which Index holds at 1600.
                out[x] = Index(std::sqrt(rx * rx + ry2) * kScale);
            }
            break;
        }
        case GradientType::Rectangle: {
            const double ry = std::abs(Ratio(dy, ry_));
            for (int x = 0; x < width; ++x)
                out[x] = Index(std::max(std::abs(Ratio(x - cx_, rx_)), ry) * kScale);
            break;
        }
        }
    }

private:
    static double Ratio(double v, double of) { return of > 0 ? v / of : 0.0; }
    // Rounded half up and kept inside the table.
    static std::int32_t Index(double v)
    {
        // The negated test also catches NaN, which must not reach the integer cast.
        if (!(v > 0))
            return 0;
        return v >= kTableSize - 1 ? kTableSize - 1 : static_cast<std::int32_t>(v + 0.5);
    }

    GradientType type_;
    double maxX_, maxY_;
    double cx_ = 0, cy_ = 0;
    double dirX_ = 1, dirY_ = 0;
    double sMin_ = 0, sMax_ = 0;
    double farEuclid_ = 0, farChebyshev_ = 0;
    double rx_ = 0, ry_ = 0;
};

}  // namespace

std::size_t GradientRowBytes(int width)
{
    // Width 5 needs 15 bytes and gets 16.
    return width <= 0 ? 0 : (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

bool RenderGradient(int width, int height, const GradientDesc& desc, std::uint8_t* pixels)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    // Widened before multiplying, because the product could overflow int.
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kGradientMaxPixels)
        return false;
    if (desc.typeMinus1 < 0 || desc.typeMinus1 > static_cast<std::int16_t>(GradientType::Rectangle))
        return false;
    // Must come before SortedStops, which reads count entries, and ColorAt, which needs at least
    // one.
    if (desc.count < 1 || desc.count > kGradientMaxStops)
        return false;

    const std::vector<GradientStop> stops = SortedStops(desc);
    std::vector<Bgr> table(kTableSize);
    for (int i = 0; i < kTableSize; ++i)
        table[i] = ColorAt(stops, static_cast<double>(i) / kSteps);

    const Shape shape(desc, width, height);
    const std::size_t rowBytes = GradientRowBytes(width);
    std::vector<std::int32_t> indexes(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
        // Clears the padding, so no byte of the row is left unset.
        std::fill(row + static_cast<std::size_t>(width) * 3, row + rowBytes, std::uint8_t{0});
        shape.Row(y, width, indexes.data());
        for (int x = 0; x < width; ++x) {
            const Bgr& c = table[static_cast<std::size_t>(indexes[static_cast<std::size_t>(x)])];
            row[x * 3] = c.b;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.r;
        }
    }
    return true;
}

}  // namespace qn::misc
