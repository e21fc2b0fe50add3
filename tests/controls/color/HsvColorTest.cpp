// The HSV conversions of the colour edit controls and the digit folding of
// the colour and gradation dialogs, worked by hand from the rules (integer
// thousandths rounded half up), with round trips at the edges.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/color/core/HsvColor.h"

namespace qn::color {
namespace {

// Red sits in the lowest byte, as in a COLORREF. Components must lie in 0 to 255, since a larger
// one would spill into the next byte.
constexpr ColorRef Bgr(int r, int g, int b) { return static_cast<ColorRef>(r | g << 8 | b << 16); }

// Checks the record form and the packed form against the same table. Black and the greys have no
// hue or saturation of their own and are expected as 0 for both, so the conversion must not divide
// by a zero maximum or spread.
TEST(HsvColorTest, RgbToHsv) {
    struct Case {
        ColorRef color;
        int hue, saturation, value;
    } cases[] = {
        {Bgr(0, 255, 0), 120, 255, 255},    {Bgr(128, 128, 128), 0, 0, 128}, {Bgr(255, 0, 0), 0, 255, 255},
        {Bgr(0, 0, 255), 240, 255, 255},    {Bgr(255, 255, 0), 60, 255, 255}, {Bgr(255, 0, 255), 300, 255, 255},
        {Bgr(0, 0, 0), 0, 0, 0},            {Bgr(255, 255, 255), 0, 0, 255},
        {Bgr(255, 0, 4), 359, 255, 255},    // negative hue wraps to 359.04
        {Bgr(200, 100, 50), 20, 191, 200},  // 750 thousandths * 255 = 191.25
        {Bgr(200, 150, 100), 30, 128, 200}, // 127.5 rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        // No valid result is negative, so a field left unwritten fails the comparison.
        HsvRecord hsv{-9, -9, -9};
        RgbToHsv(c.color, hsv);
        EXPECT_EQ(hsv, (HsvRecord{static_cast<std::int16_t>(c.hue), static_cast<std::int16_t>(c.saturation),
                                  static_cast<std::int16_t>(c.value)}));
        // The packed form keeps hue above saturation above value: 20, 191, 200 gives 20 * 65536 +
        // 191 * 256 + 200 = 1359816.
        EXPECT_EQ(PackRgbToHsv(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF),
                  c.hue * 65536 + c.saturation * 256 + c.value);
    }
}

// HsvToRgb also writes the normalised values back into its record, which the last three columns
// check. A value one step outside its range wraps to the other end: hue -1 becomes 359 and 360
// becomes 0, saturation -1 becomes 255, and saturation or value 256 becomes 0.
TEST(HsvColorTest, HsvToRgbWithNormalising) {
    struct Case {
        int hue, saturation, value;
        ColorRef color;
        int hueAfter, saturationAfter, valueAfter;
    } cases[] = {
        {60, 255, 255, Bgr(255, 255, 0), 60, 255, 255},
        {359, 255, 255, Bgr(255, 0, 4), 359, 255, 255},
        {-1, 255, 255, Bgr(255, 0, 4), 359, 255, 255},
        {360, 255, 255, Bgr(255, 0, 0), 0, 255, 255},
        {120, 255, 255, Bgr(0, 255, 0), 120, 255, 255},
        {240, 255, 255, Bgr(0, 0, 255), 240, 255, 255},
        {0, 0, 77, Bgr(77, 77, 77), 0, 0, 77},
        {200, 0, 77, Bgr(77, 77, 77), 200, 0, 77},  // grey whatever the hue
        {0, 256, 100, Bgr(100, 100, 100), 0, 0, 100},
        {10, -1, 256, Bgr(0, 0, 0), 10, 255, 0},
        {30, 128, 200, Bgr(200, 150, 100), 30, 128, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << "," << c.saturation << "," << c.value);
        HsvRecord hsv{static_cast<std::int16_t>(c.hue), static_cast<std::int16_t>(c.saturation),
                      static_cast<std::int16_t>(c.value)};
        // The high byte is not zero, unlike in the expected colours, so an unwritten result can't
        // pass.
        ColorRef color = 0xDEADBEEF;
        HsvToRgb(hsv, color);
        EXPECT_EQ(color, c.color);
        EXPECT_EQ(hsv.hue, c.hueAfter);
        EXPECT_EQ(hsv.saturation, c.saturationAfter);
        EXPECT_EQ(hsv.value, c.valueAfter);
        // The by-value form must wrap its input in the same way, so it gets the raw numbers and
        // not the corrected record.
        EXPECT_EQ(HsvValuesToRgb(static_cast<std::int16_t>(c.hue), static_cast<std::int16_t>(c.saturation),
                                 static_cast<std::int16_t>(c.value)),
                  c.color);
    }
}

TEST(HsvColorTest, RoundTripsAtTheEdges) {
    // Every grey comes back exactly.
    for (int v = 0; v <= 255; ++v) {
        HsvRecord hsv;
        RgbToHsv(HsvValuesToRgb(0, 0, static_cast<std::int16_t>(v)), hsv);
        EXPECT_EQ(hsv, (HsvRecord{0, 0, static_cast<std::int16_t>(v)})) << v;
    }
    // Full colours keep their hue within a degree around the whole circle.
    for (int h = 0; h < 360; ++h) {
        HsvRecord hsv;
        RgbToHsv(HsvValuesToRgb(static_cast<std::int16_t>(h), 255, 255), hsv);
        const int diff = std::abs(hsv.hue - h);
        // Hues are compared around the circle: 359 against 0 differs by 359 one way but by 1 the
        // other, and the smaller counts.
        EXPECT_LE(std::min(diff, 360 - diff), 1) << h;
        EXPECT_EQ(hsv.saturation, 255) << h;
        EXPECT_EQ(hsv.value, 255) << h;
    }
    // Every colour of the web-safe cube comes back as itself through HSV
    // at least to within one step of a component.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51) {
                HsvRecord hsv;
                RgbToHsv(Bgr(r, g, b), hsv);
                const ColorRef back = HsvValuesToRgb(hsv.hue, hsv.saturation, hsv.value);
                SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
                // Both directions round to whole numbers, so the test allows each component to be
                // off by up to 3 out of 255.
                EXPECT_LE(std::abs(static_cast<int>(back & 0xFF) - r), 3);
                EXPECT_LE(std::abs(static_cast<int>((back >> 8) & 0xFF) - g), 3);
                EXPECT_LE(std::abs(static_cast<int>((back >> 16) & 0xFF) - b), 3);
            }
}

// Folding drops the sign, then removes the last digit until the number fits: 32767 with limit 360
// goes to 3276 and then 327. The plain form needs a result below the limit, while the inclusive
// form also accepts the limit itself, so 256 with limit 256 gives 25 and 256.
TEST(HsvColorTest, ClampByDigits) {
    struct Case {
        int value, limit, folded, foldedInclusive;
    } cases[] = {
        {400, 360, 40, 40},   {300, 256, 30, 30},  {-7, 256, 7, 7},     {999, 256, 99, 99},
        {255, 256, 255, 255}, {256, 256, 25, 256}, {0, 256, 0, 0},      {359, 360, 359, 359},
        {150, 100, 15, 15},   {100, 100, 10, 100}, {360, 359, 36, 36},  {101, 100, 10, 10},
        {-100, 100, 10, 100}, {32767, 360, 327, 327},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " limit " << c.limit);
        EXPECT_EQ(ClampByDigits(c.value, c.limit), c.folded);
        EXPECT_EQ(ClampByDigitsInclusive(c.value, c.limit), c.foldedInclusive);
    }
}

}  // namespace
}  // namespace qn::color
