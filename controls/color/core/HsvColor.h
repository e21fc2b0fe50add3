#pragma once
// The HSV model of the colour edit controls: integer conversions that round
// half up to thousandths, so that every control and dialog showing a colour
// in HSV agrees on the numbers. Not the HSL of ColorTone.
#include <cstdint>

namespace qn::color {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

// Hue 0..359 degrees, saturation and value 0..255.
struct HsvRecord {
    std::int16_t hue = 0;
    std::int16_t saturation = 0;
    std::int16_t value = 0;
    bool operator==(const HsvRecord&) const = default;
};

void RgbToHsv(ColorRef color, HsvRecord& out);
// Folds a hue of 360.. and -1, and a saturation or value of 256 and -1,
// once, into range (in place); other stray values are taken as they are.
void HsvToRgb(HsvRecord& hsv, ColorRef& out);
// hue * 65536 + saturation * 256 + value.
std::int32_t PackRgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
ColorRef HsvValuesToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t value);

// Typed numbers folded into 0..limit-1 (or 0..limit for the inclusive form)
// by dropping last digits: 400 for a hue becomes 40, -7 becomes 7.
int ClampByDigits(int value, int limit);
int ClampByDigitsInclusive(int value, int limit);

}  // namespace qn::color
