/*
 * Recolours a packed colour from its brightness alone, in integer arithmetic. ToneColor splits the
 * colour into channels, ApplyColorTone picks plain grey or a row of the tint table, and
 * ToneComponents rebuilds the channels through HSL. The original hue and saturation do not
 * survive; only the luminance does.
 */
#include "controls/color/core/ColorTone.h"

#include <algorithm>

namespace qn::color {
namespace {

struct Tint {
    int hueOffset;
    int added;
};
// Tone types 2..9.
constexpr Tint kTints[] = {{35, 90}, {45, 65}, {0, 80}, {110, 80}, {230, 80}, {185, 80}, {305, 80}, {65, 80}};

int Luminance(int red, int green, int blue)
{
    // The weights add up to 1000, so white gives 255 and components of 0..255 never wrap in the
    // cast.
    return static_cast<std::uint8_t>((299 * red + 587 * green + 114 * blue + 5) / 1000);
}

}  // namespace

void RgbToHsl(int red, int green, int blue, int& hue, int& saturation, int& lightness)
{
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    lightness = (max + min) / 2;
    if (max == min) {
        hue = 0;
        saturation = 0;
        return;
    }
    const int span = max - min;
    // Equal channels have returned already, so neither form is zero here. For 200, 100, 50 the
    // lightness is 125 and the saturation 150 * 255 / 250 = 153.
    const int denominator = lightness > 127 ? 510 - max - min : max + min;
    saturation = denominator != 0 ? span * 255 / denominator : 0;
    if (red == max)
        hue = (green - blue) * 60 / span;
    else if (green == max)
        hue = (blue - red) * 60 / span + 120;
    else
        hue = (red - green) * 60 / span + 240;
    if (hue < 0)
        hue += 360;
    else if (hue >= 360)
        hue -= 360;
}

int HslHueToValue(int hue, int m1, int m2)
{
    if (hue < 0)
        hue += 360;
    else if (hue >= 360)
        hue -= 360;
    // The curve climbs from m1 to m2 below 60, holds m2 up to 180, falls back by 240 and then
    // stays at m1.
    if (hue < 60)
        return m1 + (m2 - m1) * hue / 60;
    if (hue < 180)
        return m2;
    if (hue >= 240)
        return m1;
    return m1 + (m2 - m1) * (240 - hue) / 60;
}

void HslToRgb(int hue, int saturation, int lightness, int& red, int& green, int& blue)
{
    if (saturation == 0) {
        red = green = blue = lightness;
        return;
    }
    const int m2 = lightness <= 127 ? lightness + lightness * saturation / 255
                                    : saturation + lightness - lightness * saturation / 255;
    const int m1 = 2 * lightness - m2;
    red = HslHueToValue(hue + 120, m1, m2);
    green = HslHueToValue(hue, m1, m2);
    blue = HslHueToValue(hue - 120, m1, m2);
}

void ToneComponents(int& red, int& green, int& blue, int hueOffset, int added)
{
    const int grey = Luminance(red, green, blue);
    int hue = 0, saturation = 0, lightness = 0;
    // A grey comes back with hue 0 and saturation 0, so the offsets become the final hue and
    // saturation. Grey 100 with offsets 35 and 90 gives 135, 105, 65.
    RgbToHsl(grey, grey, grey, hue, saturation, lightness);
    hue += hueOffset;
    if (hue >= 360)
        hue -= 360;
    saturation = std::min(saturation + added, 255);
    HslToRgb(hue, saturation, lightness, red, green, blue);
}

void ApplyColorTone(int& red, int& green, int& blue, std::uint16_t type)
{
    if (type == 1) {
        red = green = blue = Luminance(red, green, blue);
    } else if (type >= 2 && type <= 9) {
        const Tint& tint = kTints[type - 2];
        ToneComponents(red, green, blue, tint.hueOffset, tint.added);
    }
}

ColorRef ToneColor(ColorRef color, std::uint16_t type)
{
    int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    ApplyColorTone(red, green, blue, type);
    return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8) |
           (static_cast<ColorRef>(blue & 0xFF) << 16);
}

}  // namespace qn::color
