// Where the hue/saturation field, the value bar and the gradation edit take
// their numbers from the pointer and put their markers, and their
// accessibility text input; values worked by hand for small clients.
#include <gtest/gtest.h>

#include "controls/color/core/GradationEditGeometry.h"
#include "controls/color/core/HsvGeometry.h"

namespace qn::color {
namespace {

TEST(HsvGeometryTest, FieldPointsAndMarker) {
    // Both edges belong to the field: x 96 and y 76 are accepted, 97 and 77 are not.
    const HsvFieldGeometry field(100, 80);  // inner (4, 4)-(96, 76), 92 x 72
    struct Case {
        int x, y, hue, saturation;
    } cases[] = {
        {96, 76, 359, 0},   // right edge 359, bottom edge 0
        {4, 4, 0, 255},     // left edge 0, top edge 255
        {50, 40, 180, 124}, // 46 / 92 * 360; (72 - 36 - 1) / 72 * 256
        {95, 5, 356, 248},  // 91 / 92 * 360 = 356.1; (72 - 1 - 1) / 72 * 256 = 248.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_TRUE(field.Accepts(c.x, c.y));
        EXPECT_EQ(field.HueAt(c.x), c.hue);
        EXPECT_EQ(field.SaturationAt(c.y), c.saturation);
    }
    EXPECT_FALSE(field.Accepts(97, 50));
    EXPECT_FALSE(field.Accepts(3, 50));
    EXPECT_FALSE(field.Accepts(50, 77));
    // The offset is cut to whole pixels before it is added or subtracted: 4 + 91 = 95 here, and 76
    // - 71 = 5 for saturation 255. The marker therefore stops one pixel short of the edge where
    // the pointer would give the full value.
    EXPECT_EQ(field.MarkerX(359), 95);  // 92 * 359 / 360 = 91.7
    EXPECT_EQ(field.MarkerX(0), 4);
    EXPECT_EQ(field.MarkerY(255), 5);   // 76 - 71.7
    EXPECT_EQ(field.MarkerY(0), 76);
}

TEST(HsvGeometryTest, FieldPictureCellsOverlapTheirNeighbours) {
    const HsvFieldGeometry field(100, 80);
    // Cells are measured from the corner of the picture, not of the client area, so the first one
    // starts at 0, 0 although the inner field starts at 4, 4.
    const GridRect first = field.PictureCell(0, 0);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    // The picture has 45 by 32 cells. Each must reach at least to where its neighbour starts, or
    // unpainted lines would show between them; overlapping is allowed.
    for (int j = 0; j < 44; ++j)
        EXPECT_GE(field.PictureCell(j, 0).right, field.PictureCell(j + 1, 0).left) << j;
    for (int k = 0; k < 31; ++k)
        EXPECT_GE(field.PictureCell(0, k).bottom, field.PictureCell(0, k + 1).top) << k;
    // The last cells reach past the image of 93 x 73 pixels.
    EXPECT_GE(field.PictureCell(44, 31).right, 93);
    EXPECT_GE(field.PictureCell(44, 31).bottom, 73);
}

TEST(HsvGeometryTest, BarPointsAndArrow) {
    const HsvBarGeometry bar(30, 150);  // track (20, 12)-(30, 138), H = 126
    EXPECT_EQ(bar.Track().left, 20);
    EXPECT_EQ(bar.Bar().right, 20);
    struct Case {
        // Only the two ends are pinned. One pixel inside them the formula holds: y 137 gives (138
        // - 137 - 1) = 0, and y 13 gives 124 / 126 * 256 = 251.9, cut to 251.
        int y, value;
    } cases[] = {{138, 0}, {12, 255}, {75, 125}, {137, 0}, {13, 251}};
    for (const Case& c : cases) {
        EXPECT_TRUE(bar.InTrack(c.y));
        EXPECT_EQ(bar.ValueAt(c.y), c.value) << c.y;
    }
    EXPECT_FALSE(bar.InTrack(11));
    EXPECT_FALSE(bar.InTrack(139));
    // 255 * 126 / 256 is 125.5, cut to 125, and 138 - 125 = 13. A click at 13 reads as 251, so the
    // arrow's place can't be turned back into the exact value.
    EXPECT_EQ(bar.ArrowY(255), 13);
    EXPECT_EQ(bar.ArrowY(0), 138);
    // The bands cover the bar from its top + 4 down to its bottom - 3 without gaps.
    EXPECT_EQ(bar.Band(0).top, 12);
    for (int k = 0; k < 31; ++k)
        EXPECT_GE(bar.Band(k).bottom, bar.Band(k + 1).top) << k;
    EXPECT_EQ(bar.Band(31).bottom, 139);  // bar top + 5 + span
}

TEST(HsvGeometryTest, FieldTextInput) {
    const std::u16string_view hue = u"色合い", sat = u"鮮やかさ";
    struct Case {
        const char16_t* text;
        bool valid;
        // One part alone is enough and the other stays unset. An unknown name, a missing number or
        // a number out of range makes the whole text invalid, while a unit after the number is
        // allowed.
        int hue, saturation;  // -9: not given
    } cases[] = {
        {u"色合い=300,鮮やかさ=40", true, 300, 40},
        {u"色合い=400,鮮やかさ=40", false, -9, -9},
        {u"鮮やかさ=40", true, -9, 40},
        {u"色合い 12度", true, 12, -9},
        {u"色合い=", false, -9, -9},
        {u"鮮やかさ=256", false, -9, -9},
        {u"彩度=40", false, -9, -9},
        {u"色合い=70000", false, -9, -9},  // 16 bits: 4464, past 359
        {u"", false, -9, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.valid << " " << c.hue << " " << c.saturation);
        const HsvTextInput input = ParseHsvText(c.text, hue, sat);
        EXPECT_EQ(input.valid, c.valid);
        // For invalid text only the flag is checked, so nothing is said here about the two
        // numbers.
        if (!c.valid)
            continue;
        EXPECT_EQ(input.hue.value_or(-9), c.hue);
        EXPECT_EQ(input.saturation.value_or(-9), c.saturation);
    }
}

TEST(GradationEditGeometryTest, MarkerAndCentreHits) {
    const GradationEditGeometry edit(126, 106);  // inner (3, 3)-(123, 103), 120 x 100
    EXPECT_EQ(edit.Marker(50, 50), (GridPoint{63, 53}));
    // 100 % would fall on 123, the far edge, so the marker is held on the last inner pixel, 122.
    // The same goes for 102 at the bottom.
    EXPECT_EQ(edit.Marker(100, 50), (GridPoint{122, 53}));
    EXPECT_EQ(edit.Marker(0, 100), (GridPoint{3, 102}));
    struct Case {
        int x, y;
        // The centre takes a 16 pixel square that includes its near side but not its far side: x
        // from 55 to 70 for a marker at 63.
        bool hit;
    } cases[] = {{63, 53, true}, {55, 53, true}, {54, 53, false}, {70, 60, true}, {71, 53, false}, {63, 45, true},
                 {63, 44, false}};
    for (const Case& c : cases)
        EXPECT_EQ(edit.HitsCentre(50, 50, c.x, c.y), c.hit) << c.x << "," << c.y;
    // Percentages are taken half a pixel in and then rounded: 60.5 / 120 is 50.4 %, so 50, but
    // 50.5 / 100 rounds up to 51. A marker put at 50 % therefore reads back as 51 % in height.
    EXPECT_EQ(edit.Percent({63, 53}), (GridPoint{50, 51}));
    EXPECT_EQ(edit.Percent({3, 3}), (GridPoint{0, 1}));
    EXPECT_EQ(edit.Percent({122, 102}), (GridPoint{100, 100}));
}

TEST(GradationEditGeometryTest, DirectionRayAndAngle) {
    const GradationEditGeometry edit(126, 106);  // centre 50, 50 at (63, 53)
    struct Ray {
        GridPoint p;
        // The ray runs from the centre through p to the edge of the inner area. From (63, 53)
        // through (83, 48) it goes 20 across and 5 up, so the 60 pixels to the right edge bring it
        // 15 up, to (123, 38). A point on the centre gives no direction and no end.
        std::optional<GridPoint> end;
    } rays[] = {
        {{63, 20}, GridPoint{63, 3}},   {{63, 80}, GridPoint{63, 103}}, {{90, 53}, GridPoint{123, 53}},
        {{10, 53}, GridPoint{3, 53}},   {{73, 43}, GridPoint{113, 3}},  {{83, 48}, GridPoint{123, 38}},
        {{63, 53}, std::nullopt},
    };
    for (const Ray& r : rays)
        EXPECT_EQ(edit.RayEnd(50, 50, r.p), r.end) << r.p.x << "," << r.p.y;
    struct Angle {
        GridPoint p;
        // Here the points are percentages. (80, 51) lies 1.9 degrees below the line to the right
        // and gives 359, which agrees with cutting 1.9 to 1 and taking it from 360. The centre
        // itself gives 0.
        int angle;
    } angles[] = {
        {{50, 30}, 90}, {{30, 50}, 180}, {{50, 80}, 270}, {{50, 50}, 0}, {{80, 50}, 0},
        {{80, 20}, 45}, {{80, 51}, 359}, {{100, 51}, 359},
    };
    for (const Angle& a : angles)
        EXPECT_EQ(DragAngle(50, 50, a.p), a.angle) << a.p.x << "," << a.p.y;
    // Just below the line far to the right: not 360.
    EXPECT_EQ(DragAngle(0, 0, {100, 1}), 0);
}

TEST(GradationEditGeometryTest, CentreAndAngleText) {
    struct Case {
        const char16_t* text;
        int x, y;  // -9: not given
        // A part read before the mistake is still reported, as in "X=10,Y", where x is 10 and bad
        // is set as well. Text that names neither part is not bad; it just gives nothing.
        bool bad;
    } cases[] = {
        {u"X=10,Y=90", 10, 90, false}, {u"X=10,Y", 10, -9, true}, {u"abc", -9, -9, false},
        {u"x=101", -9, -9, true},      {u"y=5", -9, 5, false},    {u"x=0,y=100", 0, 100, false},
    };
    for (const Case& c : cases) {
        const CentreTextInput input = ParseCentreText(c.text);
        EXPECT_EQ(input.x.value_or(-9), c.x);
        EXPECT_EQ(input.y.value_or(-9), c.y);
        EXPECT_EQ(input.bad, c.bad);
    }
    struct AngleCase {
        const char16_t* text;
        // Empty text counts as 0. "0090" is refused although its number would be in range.
        // Accepted angles are never negative, so -1 can't be confused with one.
        int angle;  // -1: refused
    } angles[] = {{u"", 0}, {u"90", 90}, {u"359", 359}, {u"360", -1}, {u"0090", -1}, {u"9a", -1}, {u"-1", -1}};
    for (const AngleCase& a : angles)
        EXPECT_EQ(ParseAngleText(a.text).value_or(-1), a.angle);
}

}  // namespace
}  // namespace qn::color
