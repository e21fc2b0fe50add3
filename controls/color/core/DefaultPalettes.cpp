/*
 * Builds the built-in palettes in memory, partly from literal colours and partly from HSV and
 * shading formulas. Each public accessor that owns a palette builds it on its first call and
 * afterwards returns a reference to the same object. StandardPalette borrows an entry of the
 * first-use list by position, so the order of that list matters. The two gradation tables at the
 * end are plain constants.
 */
#include "controls/color/core/DefaultPalettes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace qn::color {
namespace {

// Written as 0xRRGGBB, the order of the stored bytes.
constexpr ColorRef Rgb(std::uint32_t rrggbb)
{
    // Swaps the red and blue bytes to get a COLORREF: 0xFF9900 becomes 0x0099FF.
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

void AddRgb(std::vector<ColorRef>& out, std::initializer_list<std::uint32_t> values)
{
    for (std::uint32_t v : values)
        out.push_back(Rgb(v));
}

ColorRef FromChannels(double r, double g, double b)
{
    // Rounds to the nearest integer and clamps, so that no channel can spill into its neighbour's
    // byte when the three are packed.
    auto c = [](double v) { return static_cast<ColorRef>(std::clamp(std::lround(v), 0L, 255L)); };
    return c(r) | (c(g) << 8) | (c(b) << 16);
}

// HSV with hue in degrees, saturation and value 0..1.
ColorRef Hsv(double hue, double saturation, double value)
{
    // c is the spread between the largest and smallest channel, and x is the middle channel, which
    // rises and falls within each pair of 60-degree sectors. Hue 30 at full saturation and value
    // gives c = 1 and x = 0.5, hence 255, 128, 0.
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    // Lifts all three channels equally, so the largest one ends up at value.
    const double m = value - c;
    return FromChannels((r + m) * 255, (g + m) * 255, (b + m) * 255);
}

// full mixed towards white (share > 0) or towards black (share < 0).
ColorRef Shade(ColorRef full, double share)
{
    auto mix = [&](int channel) {
        const double v = (full >> (8 * channel)) & 0xFF;
        // A share of 0.6 takes a channel of 0 to 153 and leaves 255 alone; a share of -0.2 takes
        // 255 to 204 and leaves 0 alone.
        return share >= 0 ? v + (255 - v) * share : v * (1 + share);
    };
    return FromChannels(mix(0), mix(1), mix(2));
}

// Both lists hold the same sixteen colours in a different order. The order shows in the palettes,
// because each list is copied in as it stands.
const std::initializer_list<std::uint32_t> kBasic16 = {
    0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00,
    0xC0C0C0, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080};
const std::initializer_list<std::uint32_t> kStandard16 = {
    0xFFFFFF, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
    0xC0C0C0, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080};

std::vector<ColorRef> DefaultColors()
{
    std::vector<ColorRef> out;
    AddRgb(out, {0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080, 0xFF0000, 0x800000, 0xFFFF00, 0x808000, 0x00FF00,
                 0x008000, 0x00FFFF, 0x008080, 0x0000FF, 0x000080, 0xFF00FF, 0x800080});
    // Sixteen greys from 0xF0 down to 0x0F in steps of 15; the multiplication copies the level
    // into all three bytes. With the sixteen colours before and the fourteen rows after, the
    // palette has 256 entries.
    for (int v = 0xF0; v >= 0x0F; v -= 0x0F)
        out.push_back(Rgb(static_cast<std::uint32_t>(v) * 0x010101));
    // Fourteen rows, one hue family each, from reds to magentas; each row
    // runs from pale to deep.
    for (int row = 0; row < 14; ++row) {
        if (row == 0)
            AddRgb(out, {0xFFCCCC, 0xFF9999, 0xFF99CC, 0xFF66CC});
        else if (row == 13)
            AddRgb(out, {0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF33FF});
        const double hue = row == 13 ? 300.0 : row * 300.0 / 13;
        // The first and last rows already hold four literal colours, so they start at 4 and still
        // come to sixteen.
        for (int i = (row == 0 || row == 13) ? 4 : 0; i < 16; ++i) {
            // Saturation climbs from 0.2 to 1 twice per row. The first eight colours keep full
            // value, while the second eight darken from 0.85 to 0.25. Odd columns are turned 8
            // degrees further.
            const double saturation = 0.2 + 0.8 * (i % 8) / 7.0;
            const double value = i < 8 ? 1.0 : 0.85 - 0.6 * (i - 8) / 7.0;
            out.push_back(Hsv(hue + (i % 2) * 8, saturation, value));
        }
    }
    return out;
}

std::vector<ColorRef> GreyscaleColors()
{
    std::vector<ColorRef> out;
    AddRgb(out, kBasic16);
    for (int j = 0; j < 64; ++j) {
        int level = 255 * j / 63;
        // Without these two cases the ramp would end in 0 and 255 and repeat the black and white
        // added above.
        if (j == 0)
            level = 1;
        else if (j == 63)
            level = 254;
        out.push_back(static_cast<ColorRef>(level) * 0x010101);
    }
    return out;
}

// Four rows of sixteen hues, red round to rose, each row paler or duller.
std::vector<ColorRef> HueRows(std::initializer_list<double> saturations, std::initializer_list<double> values)
{
    std::vector<ColorRef> out;
    AddRgb(out, kBasic16);
    const double* s = saturations.begin();
    const double* v = values.begin();
    // The row count comes from saturations alone, so values must have at least as many entries.
    // Sixteen steps of 22.5 degrees close the circle without repeating red.
    for (std::size_t row = 0; row < saturations.size(); ++row)
        for (int i = 0; i < 16; ++i)
            out.push_back(Hsv(i * 22.5, s[row], v[row]));
    return out;
}

std::vector<ColorRef> StandardColors()
{
    std::vector<ColorRef> out;
    AddRgb(out, kStandard16);
    AddRgb(out, {0xDDDDDD, 0xCCCCCC, 0xBBBBBB, 0xAAAAAA, 0x888888, 0x777777, 0x444444, 0x222222});
    constexpr double kSteps[8] = {0.8, 0.6, 0.4, 0, -0.2, -0.4, -0.6, -0.8};
    // Fifteen hues 24 degrees apart, each in eight steps from pale to dark, make 120 colours after
    // the 24 fixed ones. The step 0 keeps the pure hue.
    for (int ramp = 0; ramp < 15; ++ramp) {
        const ColorRef full = Hsv(ramp * 24.0, 1.0, 1.0);
        for (double step : kSteps)
            out.push_back(Shade(full, step));
    }
    return out;
}

std::vector<ColorRef> HighColors()
{
    std::vector<ColorRef> out;
    AddRgb(out, kStandard16);
    AddRgb(out, {0xF2F2F2, 0xE6E6E6, 0xDDDDDD, 0xCCCCCC, 0xBBBBBB, 0xAAAAAA, 0x9B9B9B, 0x888888, 0x777777,
                 0x696969, 0x5D5D5D, 0x505050, 0x444444, 0x323232, 0x222222, 0x0F0F0F});
    constexpr std::uint32_t kHues[16] = {0xFF0000, 0xFF9900, 0xFFCC00, 0xFFFF00, 0x99FF00, 0x00FF00,
                                         0x00FF99, 0x00FFFF, 0x0099FF, 0x0000FF, 0x6600FF, 0x9900FF,
                                         0xCC00FF, 0xFF00FF, 0xFF0099, 0xFF6699};
    constexpr double kRows[14] = {0.92, 0.8, 0.68, 0.52, 0.36, 0.2, 0, -0.1, -0.2, -0.3, -0.4, -0.55, -0.7, -0.8};
    // Each row applies one share to all sixteen hues, so a column keeps its hue from pale to dark.
    // Fourteen rows and the 32 fixed colours make 256.
    for (double row : kRows)
        for (std::uint32_t hue : kHues)
            out.push_back(Shade(Rgb(hue), row));
    return out;
}

std::vector<ColorRef> PrinterColors()
{
    std::vector<ColorRef> out;
    AddRgb(out, {0xE1A000, 0xBDC1C5, 0xA32473, 0x00B0C9, 0xE6E6E6});
    // The whites take entries 6 to 17, between the five colours above and the fifteen below, for
    // 32 in all.
    for (int i = 0; i < 12; ++i)
        out.push_back(Rgb(0xFFFFFF));
    AddRgb(out, {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xC0C0C0, 0x808080,
                 0x800000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080});
    return out;
}

}  // namespace

const std::vector<BuiltInPalette>& FirstUsePalettes()
{
    static const std::vector<BuiltInPalette> palettes = {
        {"ﾃﾞﾌｫﾙﾄﾊﾟﾚｯﾄ", DefaultColors()},
        {"ｸﾞﾚｰｽｹｰﾙ", GreyscaleColors()},
        {"ﾊﾟｽﾃﾙ", HueRows({0.5, 0.42, 0.34, 0.24}, {1.0, 0.96, 0.9, 0.85})},
        {"ｸﾚﾖﾝ", HueRows({1.0, 0.85, 0.7, 0.57}, {0.8, 0.72, 0.64, 0.56})},
        {"ｽﾀﾝﾀﾞｰﾄﾞ", StandardColors()},
    };
    return palettes;
}

const BuiltInPalette& HighColorPalette()
{
    static const BuiltInPalette palette{"ﾊｲｶﾗｰ", HighColors()};
    return palette;
}

const BuiltInPalette& PrinterPalette()
{
    static const BuiltInPalette palette{"ALPS MD-5000", PrinterColors()};
    return palette;
}

const BuiltInPalette& StandardPalette() { return FirstUsePalettes()[4]; }

// The types are the 1-based values of CxqnGradation::Type, not the zero-based ones kept in the
// store.
const GradationShape kFirstUseGradations[12] = {
    {1, 0, 0, 0},    {2, 0, 0, 0},     {3, 0, 0, 0},    {4, 0, 0, 0},     {5, 0, 0, 0},     {1, 0, 0, 90},
    {2, 50, 50, 90}, {3, 0, 0, 45},    {4, 50, 50, 90}, {5, 50, 50, 90},  {3, 50, 50, 45},  {1, 50, 50, 45}};
// None of these equals a first-use shape under IsEqual, so a table with the twelve defaults grows
// to 24.
const GradationShape kVersion2Gradations[12] = {
    {1, 100, 100, 100}, {2, 70, 30, 100}, {3, 50, 100, 135}, {3, 50, 0, 135}, {3, 70, 70, 125}, {3, 50, 50, 75},
    {4, 10, 90, 75},    {4, 50, 100, 75}, {1, 35, 50, 0},    {5, 50, 100, 0}, {5, 100, 100, 0}, {4, 100, 100, 0}};

}  // namespace qn::color
