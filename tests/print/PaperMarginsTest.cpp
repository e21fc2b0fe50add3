// The margin dialog's values: every margin between the printer's minimum and
// what leaves 5 mm printable beside its opposite one.
#include <gtest/gtest.h>

#include "print/core/PaperMargins.h"

namespace {

using Edge = CPaperMargins::Edge;

struct Case {
    const char* name;
    std::int32_t width, height;
    std::int32_t margins[4];   // top, bottom, left, right
    std::int32_t minimums[4];
    std::int32_t values[4];    // afterwards
    std::int32_t highs[4];
};

// Opening: what the card holds is kept where it fits, else cut back.
TEST(PaperMargins, OpeningKeepsWhatFits)
{
    const Case cases[] = {
        // A postcard with the usual 5 mm margins: each may grow until 5 mm are left.
        {"postcard", 10000, 14800, {500, 500, 500, 500}, {420, 420, 420, 420},
         {500, 500, 500, 500}, {13800, 13800, 9000, 9000}},
        // 60 mm on the right leaves no room for a 50 mm left minimum: the left
        // falls to its minimum and can grow no further; the right is cut to fit.
        {"left minimum over the room left", 10000, 14800, {0, 0, 0, 6000}, {0, 0, 5000, 0},
         {0, 0, 5000, 4500}, {14300, 14300, 5000, 4500}},
        // A margin under the printer's minimum comes up to it.
        {"under the minimum", 10000, 14800, {0, 100, 200, 300}, {400, 400, 400, 400},
         {400, 400, 400, 400}, {13900, 13900, 9100, 9100}},
        // One 90 x 50.8 mm label: the limits follow the label, not the sheet.
        {"label", 9000, 5080, {300, 300, 300, 300}, {0, 0, 0, 0},
         {300, 300, 300, 300}, {4280, 4280, 8200, 8200}},
    };
    for (const Case& c : cases) {
        const CPaperMargins margins(c.width, c.height, c.margins, c.minimums);
        for (int e = 0; e < 4; ++e) {
            const Edge edge = static_cast<Edge>(e);
            EXPECT_EQ(margins.Value(edge), c.values[e]) << c.name << ", edge " << e;
            EXPECT_EQ(margins.LimitsOf(edge).low, c.minimums[e]) << c.name << ", edge " << e;
            EXPECT_EQ(margins.LimitsOf(edge).high, c.highs[e]) << c.name << ", edge " << e;
        }
    }
}

TEST(PaperMargins, EditingMovesTheOppositeLimit)
{
    const std::int32_t start[4] = {500, 500, 500, 500}, minimums[4] = {420, 420, 420, 420};
    CPaperMargins margins(10000, 14800, start, minimums);
    EXPECT_TRUE(margins.Set(CPaperMargins::kLeft, 3000));
    EXPECT_EQ(margins.LimitsOf(CPaperMargins::kRight).high, 6500);
    // Beyond the limit: taken at it.
    EXPECT_TRUE(margins.Set(CPaperMargins::kRight, 9999));
    EXPECT_EQ(margins.Value(CPaperMargins::kRight), 6500);
    EXPECT_EQ(margins.LimitsOf(CPaperMargins::kLeft).high, 3000);
    EXPECT_FALSE(margins.Set(CPaperMargins::kRight, 6500)) << "an unchanged value is no change";
    EXPECT_TRUE(margins.Set(CPaperMargins::kTop, -5));
    EXPECT_EQ(margins.Value(CPaperMargins::kTop), 420);
    // Top and bottom never touch left and right.
    EXPECT_EQ(margins.Value(CPaperMargins::kLeft), 3000);
}

// The printer's own unprintable strips from its device caps (dots).
TEST(PaperMargins, UnprintableStripsFromTheDeviceCaps)
{
    struct Strips {
        const char* name;
        int paperWidth, paperHeight, printableWidth, printableHeight, offsetX, offsetY, dpiX, dpiY;
        std::int32_t left, top, right, bottom;
    };
    const Strips cases[] = {
        // A4 at 600 dpi (4961 x 7016 dots), 4.2 mm (99 dots) on every side.
        {"laser A4", 4961, 7016, 4763, 6818, 99, 99, 600, 600, 419, 419, 419, 419},
        // A postcard on an inkjet: about 2.5 mm at the sides and top (35 and 36
        // dots), 12.7 mm (180 dots) at the bottom.
        {"inkjet postcard", 1417, 2098, 1346, 1883, 35, 35, 360, 360, 246, 246, 254, 1270},
        // The PDF printer and borderless prints: the whole paper.
        {"borderless", 1181, 1748, 1181, 1748, 0, 0, 300, 300, 0, 0, 0, 0},
        // Different resolutions across and down.
        {"1200 x 600", 9922, 7016, 9722, 6916, 100, 50, 1200, 600, 211, 211, 211, 211},
        // Caps that make no sense give no strips rather than a wrong box.
        {"no resolution", 4961, 7016, 4763, 6818, 99, 99, 0, 0, 0, 0, 0, 0},
        {"printable past the paper", 4961, 7016, 5000, 7100, 99, 99, 600, 600, 0, 0, 0, 0},
        {"negative offset", 4961, 7016, 4763, 6818, -5, -5, 600, 600, 0, 0, 0, 0},
    };
    for (const Strips& c : cases) {
        const UnprintableStrips strips = UnprintableStripsOf(c.paperWidth, c.paperHeight, c.printableWidth,
                                                             c.printableHeight, c.offsetX, c.offsetY, c.dpiX, c.dpiY);
        EXPECT_EQ(strips.left, c.left) << c.name;
        EXPECT_EQ(strips.top, c.top) << c.name;
        EXPECT_EQ(strips.right, c.right) << c.name;
        EXPECT_EQ(strips.bottom, c.bottom) << c.name;
    }
}

}  // namespace
