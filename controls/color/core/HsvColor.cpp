/*
 * Converts between packed RGB colours and integer HSV, and folds typed numbers into range. The
 * arithmetic runs in thousandths, with one rounding helper for saturation and the RGB channels,
 * while hue is cut down to whole degrees. The wrappers PackRgbToHsv and HsvValuesToRgb go through
 * the same two conversions, so a change to the rounding reaches them too.
 */
#include "controls/color/core/HsvColor.h"

#include <algorithm>

namespace qn::color {
namespace {

// x in thousandths to a whole number, half up.
int RoundThousandths(int x) { return (x % 1000 >= 500 ? x + 1000 : x) / 1000; }

std::uint8_t LowByte(int x) { return static_cast<std::uint8_t>(x & 0xFF); }

ColorRef Rgb(int red, int green, int blue)
{
    return LowByte(red) | (LowByte(green) << 8) | (static_cast<ColorRef>(LowByte(blue)) << 16);
}

// The 16-bit value made positive (as a whole int, so -32768 stays in range).
int Positive(int value)
{
    const int v = static_cast<std::int16_t>(value);
    return v < 0 ? -v : v;
}

}  // namespace

void RgbToHsv(ColorRef color, HsvRecord& out)
{
    const int r = static_cast<int>(color & 0xFF);
    const int g = static_cast<int>((color >> 8) & 0xFF);
    const int b = static_cast<int>((color >> 16) & 0xFF);
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int diff = max - min;
    // Testing diff first keeps black from dividing by a max of 0. A nonzero diff gives at least
    // 1000 / 255 = 3 here, so s is 0 just for greys and the divisions by diff below are reached
    // with a nonzero diff.
    const int s = diff == 0 ? 0 : diff * 1000 / max;
    int h = 0;
    if (s != 0) {
        const int rc = (max * 1000 - r * 1000) / diff;
        const int gc = (max * 1000 - g * 1000) / diff;
        const int bc = (max * 1000 - b * 1000) / diff;
        // The largest channel picks the base, 0, 2000 or 4000 for red, green or blue, and the
        // other two give the offset. For (255, 0, 128), bc - gc = 498 - 1000 = -502, times 60 is
        // -30120, and adding the full circle gives 329880, hue 329.
        h = r == max ? bc - gc : g == max ? rc - bc + 2000 : gc - rc + 4000;
        h *= 60;
        if (h < 0)
            h += 360000;
    }
    out.hue = static_cast<std::int16_t>(h / 1000);
    out.saturation = static_cast<std::int16_t>(RoundThousandths(s * 255));
    out.value = static_cast<std::int16_t>(max);
}

void HsvToRgb(HsvRecord& hsv, ColorRef& out)
{
    // The folded values stay in the caller's record. Hue 360 becomes 0, but 720 becomes 360, which
    // falls in sector 6 and gives black unless the saturation is 0.
    if (hsv.hue >= 360)
        hsv.hue = static_cast<std::int16_t>(hsv.hue - 360);
    else if (hsv.hue == -1)
        hsv.hue = 359;
    for (std::int16_t* v : {&hsv.saturation, &hsv.value}) {
        if (*v == 256)
            *v = 0;
        else if (*v == -1)
            *v = 255;
    }
    const int hue = hsv.hue, sat = hsv.saturation, value = hsv.value;
    if (sat == 0) {
        out = Rgb(value, value, value);
        return;
    }
    const int sector = hue / 60;
    // The position within the sector in thousandths, worked out with one extra digit for rounding:
    // hue 40 gives 40 * 10000 / 60 = 6666, then 667.
    int f = (hue % 60) * 10000 / 60;
    f = (f % 10 >= 5 ? f + 10 : f) / 10;
    const int p = RoundThousandths((1000 - sat * 1000 / 255) * value);
    const int q = RoundThousandths((1000 - sat * f / 255) * value);
    // The rising channel: with hue 40, saturation 255 and value 200 it is (1000 - 333) * 200 =
    // 133400, rounded to 133.
    const int t = RoundThousandths((1000 - (1000 - f) * sat / 255) * value);
    switch (sector) {
    case 0: out = Rgb(value, t, p); break;
    case 1: out = Rgb(q, value, p); break;
    case 2: out = Rgb(p, value, t); break;
    case 3: out = Rgb(p, q, value); break;
    case 4: out = Rgb(t, p, value); break;
    case 5: out = Rgb(value, p, q); break;
    default: out = 0; break;
    }
}

std::int32_t PackRgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    HsvRecord hsv;
    RgbToHsv(Rgb(red, green, blue), hsv);
    return hsv.hue * 65536 + hsv.saturation * 256 + hsv.value;
}

ColorRef HsvValuesToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t value)
{
    HsvRecord hsv{hue, saturation, value};
    ColorRef color = 0;
    HsvToRgb(hsv, color);
    return color;
}

int ClampByDigits(int value, int limit)
{
    // Positive cuts to 16 bits first, so 65535 counts as -1 and becomes 1. The v > 0 test ends the
    // loop when limit is 0 or less.
    int v = Positive(value);
    while (v >= limit && v > 0)
        v /= 10;
    return v;
}

int ClampByDigitsInclusive(int value, int limit)
{
    int v = Positive(value);
    // A value equal to limit stays: 255 with limit 255 is kept, where ClampByDigits would give 25.
    // The limit must be 0 or more for the loop to end.
    while (v > limit)
        v /= 10;
    return v;
}

}  // namespace qn::color
