// The gradient renderer: stop colours land where their positions say for every
// shape, the callers' unsorted stop order changes nothing, bad descriptions
// draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "misc/core/Color.h"
#include "misc/core/Gradient.h"

using namespace qn::misc;

namespace {

// Red is in the lowest byte and blue in the highest, the reverse of the usual web notation.
constexpr ColorRef kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;

// The gradation controls' order: intermediate stops, then 0 and 100.
GradientDesc Course(GradientType type, int angle, int cx, int cy)
{
    GradientDesc d{};
    d.typeMinus1 = static_cast<std::int16_t>(type);
    d.angle = static_cast<std::int16_t>(angle);
    d.centerX = cx;
    d.centerY = cy;
    // Each stop is a position, a second value left at 0 here, and a colour.
    const GradientStop stops[] = {{60, 0, kGreen}, {25, 0, kBlue}, {0, 0, kRed}, {100, 0, kWhite}};
    d.count = 4;
    std::copy(std::begin(stops), std::end(stops), d.stops);
    return d;
}

struct Image {
    int w, h;
    std::vector<std::uint8_t> px;
    // The pixels start as 0xCD, so a byte the renderer never wrote can be told from one it set to
    // zero.
    Image(int w_, int h_) : w(w_), h(h_), px(GradientRowBytes(w_) * static_cast<std::size_t>(h_), 0xCD) {}
    ColorRef At(int x, int y) const
    {
        // Rows run from the top and are padded, so a row starts at a multiple of GradientRowBytes,
        // not of w * 3. Each pixel is stored as blue, green, red, hence the reversed indexes.
        const std::uint8_t* p = px.data() + GradientRowBytes(w) * static_cast<std::size_t>(y) + x * 3;
        return MakeColorRef(p[2], p[1], p[0]);
    }
};

Image Render(const GradientDesc& d, int w, int h)
{
    Image img(w, h);
    // A failed render is reported but does not stop the test; the returned image then holds
    // whatever the failed call left.
    EXPECT_TRUE(RenderGradient(w, h, d, img.px.data()));
    return img;
}

const GradientType kTypes[] = {GradientType::Linear, GradientType::Radial, GradientType::Box, GradientType::Ellipse,
                               GradientType::Rectangle};

TEST(Gradient, EveryStopColourSitsAtItsPositionForEveryType)
{
    // One row of 101 pixels from a centre at the left edge: pixel x is at
    // position x for every shape.
    for (GradientType type : kTypes) {
        const Image img = Render(Course(type, 0, 0, 0), 101, 1);
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(img.At(0, 0), kRed);
        EXPECT_EQ(img.At(25, 0), kBlue);
        EXPECT_EQ(img.At(60, 0), kGreen);
        EXPECT_EQ(img.At(100, 0), kWhite);
        // Between two stops the colour is a blend of the two.
        const ColorRef mid = img.At(80, 0);
        // Position 80 is halfway from green at 60 to white at 100. Green is 255 in both stops and
        // stays there, while red rises from 0 to about half of 255, with some room left for
        // rounding.
        EXPECT_EQ(GreenOf(mid), 255);
        EXPECT_GT(RedOf(mid), 100);
        EXPECT_LT(RedOf(mid), 155);
    }
}

TEST(Gradient, UnsortedStopsGiveTheSameImageAsSortedOnes)
{
    for (GradientType type : kTypes) {
        // An odd angle and an off-centre point avoid symmetry that could hide a difference between
        // the two images.
        GradientDesc unsorted = Course(type, 35, 30, 70);
        GradientDesc sorted = unsorted;
        // Only the first count entries are in use, so the sort must stop there and not run over
        // the whole array.
        std::stable_sort(sorted.stops, sorted.stops + sorted.count,
                         [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
        EXPECT_EQ(Render(unsorted, 37, 23).px, Render(sorted, 37, 23).px) << static_cast<int>(type);
    }
}

TEST(Gradient, CentredShapesStartAtTheCentreAndEndAtTheFarCorner)
{
    // Odd sizes give the image an exact middle pixel, (20, 10) in 41 by 21, where the start colour
    // can be checked without rounding.
    for (GradientType type : {GradientType::Radial, GradientType::Box, GradientType::Rectangle}) {
        const Image img = Render(Course(type, 0, 50, 50), 41, 21);
        EXPECT_EQ(img.At(20, 10), kRed) << static_cast<int>(type);
        EXPECT_EQ(img.At(0, 0), kWhite) << static_cast<int>(type);
        EXPECT_EQ(img.At(40, 20), kWhite) << static_cast<int>(type);
    }
    // The ellipse is tested apart because it already reaches the last stop at the middle of the
    // left and top edges, where the other shapes are measured at the corners.
    const Image ellipse = Render(Course(GradientType::Ellipse, 0, 50, 50), 41, 21);
    EXPECT_EQ(ellipse.At(20, 10), kRed);
    EXPECT_EQ(ellipse.At(0, 10), kWhite);
    EXPECT_EQ(ellipse.At(20, 0), kWhite);
}

TEST(Gradient, LinearAngleTurnsCounterClockwise)
{
    // 90 degrees points up: the start colour along the bottom row.
    const Image up = Render(Course(GradientType::Linear, 90, 0, 0), 5, 11);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(up.At(x, 10), kRed);
        EXPECT_EQ(up.At(x, 0), kWhite);
    }
    // A half turn makes the gradient run from right to left, so red is at x = 10 and white at x =
    // 0.
    const Image left = Render(Course(GradientType::Linear, 180, 0, 0), 11, 3);
    EXPECT_EQ(left.At(10, 1), kRed);
    EXPECT_EQ(left.At(0, 1), kWhite);
}

TEST(Gradient, OneStopFillsEverything)
{
    GradientDesc d{};
    d.typeMinus1 = static_cast<std::int16_t>(GradientType::Radial);
    d.count = 1;
    // The only stop sits at 40, so pixels before and after that position must both take its
    // colour, with no second stop to blend with.
    d.stops[0] = {40, 0, 0x123456};
    const Image img = Render(d, 7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(img.At(x, y), 0x123456u);
}

TEST(Gradient, RowsArePaddedToFourBytesWithZeros)
{
    EXPECT_EQ(GradientRowBytes(1), 4u);
    EXPECT_EQ(GradientRowBytes(4), 12u);
    EXPECT_EQ(GradientRowBytes(5), 16u);
    const Image img = Render(Course(GradientType::Linear, 0, 0, 0), 3, 2);
    // Three pixels take 9 bytes and the row takes 12, so bytes 9 to 11 are padding. They started
    // as 0xCD, so a zero there was written by the renderer.
    for (int y = 0; y < 2; ++y)
        for (std::size_t i = 9; i < 12; ++i)
            EXPECT_EQ(img.px[GradientRowBytes(3) * y + i], 0);
}

TEST(Gradient, BadDescriptionsDrawNothing)
{
    struct Row {
        const char* label;
        int w, h;
        int type, count;
    };
    const Row rows[] = {{"no_stops", 4, 4, 0, 0},       {"too_many_stops", 4, 4, 0, 105},
                        {"negative_count", 4, 4, 0, -1}, {"type_5", 4, 4, 5, 4},
                        {"type_minus_1", 4, 4, -1, 4},   {"zero_width", 0, 4, 0, 4},
                        {"negative_height", 4, -2, 0, 4}, {"huge", 1 << 14, 1 << 14, 0, 4}};
    for (const Row& r : rows) {
        // Each row starts from a description that renders and spoils one thing, so a refusal can
        // be traced to that value. Types 0 to 4 are accepted, which makes -1 and 5 the nearest bad
        // ones on each side.
        GradientDesc d = Course(GradientType::Linear, 0, 0, 0);
        d.typeMinus1 = static_cast<std::int16_t>(r.type);
        d.count = static_cast<std::int16_t>(r.count);
        // A 4 by 4 image needs 4 rows of 12 bytes, 48 in all, so 64 is enough for those cases. The
        // huge one would need about 800 million bytes.
        std::vector<std::uint8_t> px(64, 0xCD);
        // Only the small cases get a buffer big enough; the others must fail before writing.
        EXPECT_FALSE(RenderGradient(r.w, r.h, d, px.data())) << r.label;
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint8_t b) { return b == 0xCD; })) << r.label;
    }
    EXPECT_FALSE(RenderGradient(4, 4, Course(GradientType::Linear, 0, 0, 0), nullptr));
}

TEST(BlendTowardWhite, MovesEachChannelByThePercentage)
{
    EXPECT_EQ(BlendTowardWhite(0x204080, 0), 0x204080u);
    EXPECT_EQ(BlendTowardWhite(0x204080, 100), kWhite);
    // Half of 255 is 127.5, and the fraction is dropped to give 0x7F. For red at 20 percent, the
    // full channel stays 255 and the two empty ones rise to 255 * 20 / 100 = 51.
    EXPECT_EQ(BlendTowardWhite(kBlack, 50), 0x7F7F7Fu);
    EXPECT_EQ(BlendTowardWhite(0x0000FF, 20), MakeColorRef(255, 51, 51));
    // Percentages outside 0 to 100 are clamped: 150 acts as 100 and -10 as 0.
    EXPECT_EQ(BlendTowardWhite(0x204080, 150), kWhite);
    EXPECT_EQ(BlendTowardWhite(0x204080, -10), 0x204080u);
}

}  // namespace
