// The integer HSL model and the tones: grey of the luminance and the eight
// tints, worked by hand from the rules (integer division throughout).
#include <gtest/gtest.h>

#include "controls/color/core/ColorTone.h"

namespace qn::color {
namespace {

// Each test compares the colour functions with values worked out by hand. They cover RGB to HSL
// and back, the hue ramp for one channel, and the tones picked by a type number. Rgb packs red
// into the low byte, the layout of ColorRef, so its results and plain literals such as 0xFFFFFF
// can stand in the same table.
constexpr ColorRef Rgb(int r, int g, int b) { return static_cast<ColorRef>(r | g << 8 | b << 16); }

TEST(ColorToneTest, RgbToHslAndBack) {
    struct Case {
        int r, g, b, hue, saturation, lightness;
    } cases[] = {
        {255, 0, 0, 0, 255, 127},      {0, 0, 255, 240, 255, 127},  {0, 255, 0, 120, 255, 127},
        {128, 128, 128, 0, 0, 128},    {255, 255, 255, 0, 0, 255},  {0, 0, 0, 0, 0, 0},
        {255, 0, 255, 300, 255, 127},  // magenta: (red - green) * 60 / span, negative wraps
        {200, 100, 50, 20, 153, 125},  // (100-50)*60/150 = 20; 150*255/250 = 153
        {50, 100, 200, 220, 153, 125}, // blue max: (50-100)*60/150 + 240 = 220
        {240, 200, 220, 330, 145, 220},  // lightness above 127: 40 * 255 / (510 - 440); -30 wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        // No case expects -1, so an output that is left unwritten fails.
        int h = -1, s = -1, l = -1;
        RgbToHsl(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(h, c.hue);
        EXPECT_EQ(s, c.saturation);
        EXPECT_EQ(l, c.lightness);
    }
    int r = 0, g = 0, b = 0;
    // Red went in as 255 and gave lightness 127, so the way back loses one step.
    HslToRgb(0, 255, 127, r, g, b);
    EXPECT_EQ(r, 254);  // m2 = 127 + 127 = 254, not 255
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    // With saturation 0 the hue has no effect and each channel equals the lightness.
    HslToRgb(77, 0, 99, r, g, b);
    EXPECT_EQ(r, 99);
    EXPECT_EQ(g, 99);
    EXPECT_EQ(b, 99);
}

TEST(ColorToneTest, HueToValueWrapsOnceAndFollowsTheFourRanges) {
    struct Case {
        // Up to 60 the value climbs from 10 to 50: 10 + 40 * 59 / 60 = 49. It holds until 180 and
        // then falls: 10 + 40 * (240 - 210) / 60 = 30. Hue 390 wraps to 30.
        int hue, expected;
    } cases[] = {{-60, 10}, {0, 10}, {30, 30}, {59, 49}, {60, 50}, {179, 50},
                 {180, 50}, {210, 30}, {239, 10}, {240, 10}, {359, 10}, {390, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(HslHueToValue(c.hue, 10, 50), c.expected) << c.hue;
}

TEST(ColorToneTest, ToneColorGreysAndTints) {
    struct Case {
        ColorRef in;
        std::uint16_t type;
        ColorRef out;
    } cases[] = {
        {0xFFFFFF, 1, 0xFFFFFF},
        {Rgb(255, 0, 0), 1, Rgb(76, 76, 76)},
        {Rgb(0, 255, 0), 1, Rgb(149, 149, 149)},  // (587 * 255 + 5) / 1000 truncates
        {Rgb(128, 128, 128), 2, Rgb(173, 135, 83)},
        {Rgb(128, 128, 128), 6, Rgb(88, 101, 168)},
        {0xFFFFFF, 2, 0xFFFFFF},
        {0x000000, 9, 0x000000},
        {Rgb(12, 34, 56), 0, Rgb(12, 34, 56)},
        {Rgb(12, 34, 56), 10, Rgb(12, 34, 56)},
        {Rgb(12, 34, 56), 0xFFFF, Rgb(12, 34, 56)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneColor(c.in, c.type), c.out) << std::hex << c.in << " type " << std::dec << c.type;
    // Black and white must come through the eight tints unchanged.
    for (std::uint16_t type = 2; type <= 9; ++type) {
        EXPECT_EQ(ToneColor(0xFFFFFF, type), 0xFFFFFFu) << type;
        EXPECT_EQ(ToneColor(0, type), 0u) << type;
    }
}

}  // namespace
}  // namespace qn::color
