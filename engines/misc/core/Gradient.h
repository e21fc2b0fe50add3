#pragma once
// The gradient renderer: a colour course (stops by position 0-100) laid over a
// w x h rectangle by one of five shapes, into a 24-bit top-down pixel buffer
// (rows of blue, green, red, each row padded to 4 bytes).
#include <cstddef>
#include <cstdint>

#include "misc/core/Color.h"

namespace qn::misc {

enum class GradientType : std::int16_t {
    Linear = 0,     // along the angle's direction across the rectangle
    Radial = 1,     // distance from the centre over the distance to the farthest corner
    Box = 2,        // Chebyshev distance from the centre
    Ellipse = 3,    // distance normalised per axis
    Rectangle = 4,  // Chebyshev distance normalised per axis
};

struct GradientStop {
    std::int16_t position;  // percent, 0-100
    std::uint16_t unused;
    ColorRef color;
};

inline constexpr int kGradientMaxStops = 104;

// The caller's gradient description, byte for byte as the gradation controls
// fill it in (852 bytes, little-endian).
struct GradientDesc {
    std::int16_t typeMinus1;  // GradientType
    std::int16_t angle;       // degrees, counter-clockwise from the +x axis
    std::int32_t centerX;     // percent of the width
    std::int32_t centerY;     // percent of the height
    std::int16_t count;       // stops in use
    std::uint8_t unused[6];
    GradientStop stops[kGradientMaxStops];  // in any order
};
static_assert(sizeof(GradientStop) == 8);
static_assert(offsetof(GradientDesc, centerX) == 4);
static_assert(offsetof(GradientDesc, count) == 12);
static_assert(offsetof(GradientDesc, stops) == 20);
static_assert(sizeof(GradientDesc) == 852);

// Bytes of one pixel row for a width.
std::size_t GradientRowBytes(int width);

// Largest image the renderer accepts (pixels); larger requests fail.
inline constexpr std::size_t kGradientMaxPixels = std::size_t{1} << 26;

// Renders into pixels (height rows of GradientRowBytes(width)). False, with
// nothing written, for an empty or oversized rectangle, an unknown type or a
// stop count outside 1..104.
bool RenderGradient(int width, int height, const GradientDesc& desc, std::uint8_t* pixels);

}  // namespace qn::misc
