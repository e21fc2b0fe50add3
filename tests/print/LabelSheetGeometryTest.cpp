// A label sheet's geometry keeps its labels on the sheet: limits follow from
// the other values, a shrinking sheet takes the gaps, then the near margin,
// then the labels, and the record comes back with the far margins that are
// left. Sheets as sold: A4 with 2 x 6 address labels, 12 x 1 postal seals.
#include "print/core/LabelSheetGeometry.h"

#include <gtest/gtest.h>

namespace {

using Axis = CLabelSheetGeometry::Axis;
constexpr auto kA = CLabelSheetGeometry::kA;
constexpr auto kB = CLabelSheetGeometry::kB;

// A4 portrait, two labels of 86.4 x 42.3 mm across, six down.
LabelSheetRecord A4TwelveLabels()
{
    LabelSheetRecord r;
    r.orientation = 1;
    r.extentX = 21000;
    r.extentY = 29700;
    r.countX = 2;
    r.countY = 6;
    r.sizeX = 8640;
    r.sizeY = 4230;
    r.marginLeft = 1860;
    r.gapX = 0;
    r.marginTop = 2130;
    r.gapY = 0;
    return r;
}

CLabelSheetGeometry From(const LabelSheetRecord& record)
{
    CLabelSheetGeometry geometry;
    geometry.Set(record);
    return geometry;
}

TEST(LabelSheetGeometry, RecordRoundTripGivesTheFarMargins)
{
    LabelSheetRecord out;
    From(A4TwelveLabels()).Get(out);
    EXPECT_EQ(out.marginRight, 21000 - 2 * 8640 - 1860);  // 1860: centred
    // The labels hang from the top margin; the bottom is what is left (a
    // bottom word that was never set does not move them).
    EXPECT_EQ(out.marginTop, 2130);
    EXPECT_EQ(out.marginBottom, 29700 - 6 * 4230 - 2130);
    EXPECT_EQ(out.marginLeft, 1860);
    EXPECT_EQ(out.countX, 2);
    EXPECT_EQ(out.countY, 6);

    // Landscape: A runs down, its near margin is the top word.
    LabelSheetRecord turned = A4TwelveLabels();
    turned.orientation = 2;
    const CLabelSheetGeometry geometry = From(turned);
    EXPECT_EQ(geometry.GetAxis(kA).extent, 29700);
    EXPECT_EQ(geometry.GetAxis(kA).margin, 2130);
    EXPECT_EQ(geometry.GetAxis(kB).extent, 21000);
    geometry.Get(out);
    EXPECT_EQ(out.marginBottom, 29700 - 6 * 4230 - 2130);
    EXPECT_EQ(out.reserved[0], 0);
}

TEST(LabelSheetGeometry, LimitsFollowTheCount)
{
    struct Case {
        std::int16_t count;
        std::int32_t extentLow, extentHigh;
    };
    for (const Case c : {Case{1, 5000, 99999}, Case{10, 5000, 99999}, Case{12, 6000, 99999}, Case{250, 125000, 125000}}) {
        LabelSheetRecord r;
        r.extentX = 130000;
        r.extentY = 14800;
        r.countX = c.count;
        r.sizeX = 500;
        r.sizeY = 14800;
        const CLabelSheetGeometry geometry = From(r);
        const Axis& axis = geometry.GetAxis(kA);
        EXPECT_EQ(axis.extentLimits.low, c.extentLow) << c.count;
        EXPECT_EQ(axis.extentLimits.high, c.extentHigh) << c.count;
        EXPECT_EQ(axis.gapLimits.high, c.count > 1 ? (130000 - c.count * 500) / (c.count - 1) : 0) << c.count;
    }
}

TEST(LabelSheetGeometry, ValuesAreKeptInsideTheirLimits)
{
    CLabelSheetGeometry geometry = From(A4TwelveLabels());
    EXPECT_FALSE(geometry.SetMargin(kA, 1860)) << "unchanged";
    // Labels as wide as the sheet allows, not wider.
    EXPECT_TRUE(geometry.SetSize(kA, 20000));
    EXPECT_EQ(geometry.GetAxis(kA).size, (21000 - 1860) / 2);
    EXPECT_EQ(geometry.GetAxis(kA).marginLimits.high, 21000 - 2 * geometry.GetAxis(kA).size);
    EXPECT_TRUE(geometry.SetGap(kA, 5000));
    EXPECT_EQ(geometry.GetAxis(kA).gap, 21000 - 2 * geometry.GetAxis(kA).size - 1860);
    EXPECT_TRUE(geometry.SetSize(kB, 10));
    EXPECT_EQ(geometry.GetAxis(kB).size, CLabelSheetGeometry::kSmallestLabel);
    EXPECT_TRUE(geometry.SetMargin(kB, -300));
    EXPECT_EQ(geometry.GetAxis(kB).margin, 0);
    // The down axis is untouched by the across edits.
    EXPECT_EQ(geometry.GetAxis(kB).count, 6);
}

TEST(LabelSheetGeometry, AShrinkingSheetTakesGapsThenMarginThenLabels)
{
    struct Case {
        const char* name;
        std::int32_t extent, margin, size, gap;
        std::int16_t count;
        std::int32_t newExtent;
        std::int32_t margin2, size2, gap2;
    };
    const Case cases[] = {
        // 100 mm to 90 mm with two 45 mm labels, 5 mm gap and margin: both go, the labels stay.
        {"gap and margin", 10000, 500, 4500, 500, 2, 9000, 0, 4500, 0},
        // Only part of the gap is needed.
        {"part of the gap", 10000, 500, 4000, 1000, 2, 9200, 500, 4000, 700},
        // Three labels: the gap shrinks by the excess over two gaps, rounded up.
        {"rounded up", 10000, 0, 3000, 500, 3, 9999, 0, 3000, 499},
        // Gaps and margin are not enough: the labels shrink, rounded up.
        {"labels", 10000, 500, 4500, 500, 2, 8000, 0, 4000, 0},
        // Ten labels on the shortest sheet shrink to the smallest label.
        {"ten labels", 99999, 0, 9999, 0, 10, 5000, 0, 500, 0},
        // Growing never touches the labels.
        {"growing", 10000, 500, 4500, 500, 2, 12000, 500, 4500, 500},
    };
    for (const Case& c : cases) {
        LabelSheetRecord r;
        r.extentX = c.extent;
        r.countX = c.count;
        r.sizeX = c.size;
        r.marginLeft = c.margin;
        r.gapX = c.gap;
        r.extentY = 14800;
        r.sizeY = 14800;
        CLabelSheetGeometry geometry = From(r);
        EXPECT_TRUE(geometry.SetExtent(kA, c.newExtent)) << c.name;
        const Axis& axis = geometry.GetAxis(kA);
        EXPECT_EQ(axis.extent, c.newExtent) << c.name;
        EXPECT_EQ(axis.margin, c.margin2) << c.name;
        EXPECT_EQ(axis.size, c.size2) << c.name;
        EXPECT_EQ(axis.gap, c.gap2) << c.name;
        EXPECT_GE(axis.FarMargin(), 0) << c.name << ": the labels run off the sheet";
    }
}

TEST(LabelSheetGeometry, TheSheetStaysWithinItsLimits)
{
    LabelSheetRecord r = A4TwelveLabels();
    CLabelSheetGeometry geometry = From(r);
    // Up to ten labels the sheet is 50 mm at least.
    EXPECT_TRUE(geometry.SetExtent(kB, 1000));
    EXPECT_EQ(geometry.GetAxis(kB).extent, 5000);
    EXPECT_GE(geometry.GetAxis(kB).FarMargin(), 0);
    EXPECT_TRUE(geometry.SetExtent(kA, 150000));
    EXPECT_EQ(geometry.GetAxis(kA).extent, 99999);
    EXPECT_FALSE(geometry.SetExtent(kA, 99999));
}

// Counts across on an A4 sheet: one label takes no gap, more labels than
// fit beside the right margin take the gap, then the left margin, then
// their own width, so that every label is on the sheet, each a whole 0.1 mm.
TEST(LabelSheetGeometry, ACountChangeKeepsEveryLabelOnTheSheet)
{
    struct Case {
        const char* name;
        std::int16_t count;
        std::int32_t margin, size, gap;
        int wanted;
        bool changed;
        int count2;
        std::int32_t margin2, size2, gap2;
    };
    const Case cases[] = {
        {"to one label: no gap", 2, 1200, 9000, 600, 1, true, 1, 1200, 9000, 0},
        {"fewer labels keep their size", 3, 1000, 6000, 300, 2, true, 2, 1000, 6000, 300},
        {"one more fits beside the margin", 2, 1000, 5000, 500, 3, true, 3, 1000, 5000, 500},
        // 86.4 mm labels, 18.6 mm margin: a third shares what the margin leaves.
        {"a third label on a full sheet", 2, 1860, 8640, 0, 3, true, 3, 1860, 6380, 0},
        // 40 labels need 20 mm more than the margin leaves: gap and margin go,
        // 21000 / 40 = 525 becomes 52.0 mm.
        {"forty labels", 2, 1860, 8640, 300, 40, true, 40, 0, 520, 0},
        {"more than fit at 5 mm are cut to 42", 2, 1860, 8640, 300, 100, true, 42, 0, 500, 0},
        {"none is one", 2, 1200, 9000, 600, 0, true, 1, 1200, 9000, 0},
        {"the same count", 2, 1200, 9000, 600, 2, false, 2, 1200, 9000, 600},
    };
    for (const Case& c : cases) {
        LabelSheetRecord r = A4TwelveLabels();
        r.countX = c.count;
        r.marginLeft = c.margin;
        r.sizeX = c.size;
        r.gapX = c.gap;
        CLabelSheetGeometry geometry = From(r);
        EXPECT_EQ(geometry.SetCount(kA, c.wanted), c.changed) << c.name;
        const Axis& axis = geometry.GetAxis(kA);
        EXPECT_EQ(axis.count, c.count2) << c.name;
        EXPECT_EQ(axis.margin, c.margin2) << c.name;
        EXPECT_EQ(axis.size, c.size2) << c.name;
        EXPECT_EQ(axis.gap, c.gap2) << c.name;
        EXPECT_EQ(axis.size % 10, 0) << c.name;
        EXPECT_GE(axis.FarMargin(), 0) << c.name << ": the labels run off the sheet";
        // The other axis is left alone.
        EXPECT_EQ(geometry.GetAxis(kB).count, 6) << c.name;
    }
    CLabelSheetGeometry geometry = From(A4TwelveLabels());
    EXPECT_EQ(geometry.MaxCount(kA), 42);
    EXPECT_EQ(geometry.MaxCount(kB), 59);
}

}  // namespace
