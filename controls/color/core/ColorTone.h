#pragma once
// Integer HSL and the tone operation that recolours a colour from its
// luminance: plain grey (the disabled look of pictures) or one of eight tints.
// Not the HSV model of the colour edit controls: the two do not mix.
#include <cstdint>

namespace qn::color {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

// Hue 0..359, saturation and lightness 0..255.
void RgbToHsl(int red, int green, int blue, int& hue, int& saturation, int& lightness);
int HslHueToValue(int hue, int m1, int m2);
void HslToRgb(int hue, int saturation, int lightness, int& red, int& green, int& blue);

// The grey of the luminance, turned by hueOffset and saturated by added.
void ToneComponents(int& red, int& green, int& blue, int hueOffset, int added);
// 1 grey, 2..9 tints; any other type leaves the components alone.
void ApplyColorTone(int& red, int& green, int& blue, std::uint16_t type);
ColorRef ToneColor(ColorRef color, std::uint16_t type);

}  // namespace qn::color
