#pragma once
// COLORREF values (0x00BBGGRR) without windows.h.
#include <cstdint>

namespace qn::misc {

using ColorRef = std::uint32_t;

constexpr std::uint8_t RedOf(ColorRef c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(ColorRef c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(ColorRef c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
constexpr ColorRef MakeColorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return ColorRef{r} | (ColorRef{g} << 8) | (ColorRef{b} << 16);
}

// Each channel moved towards 255 by percent (clamped to 0..100):
// c + (255 - c) * percent / 100.
ColorRef BlendTowardWhite(ColorRef color, int percent);

}  // namespace qn::misc
