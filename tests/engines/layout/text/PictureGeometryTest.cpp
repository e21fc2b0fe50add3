/*
 * Checks how a picture's viewport, the part of it shown in a frame, is chosen, turned, mirrored
 * and converted to a page rectangle. The tests start from WholePicture, change the view in place,
 * then read its fields or the ImageItem that PlacePicture fills. A viewport may reach past the
 * picture, and the surplus shows as blank space. Expected values follow integer arithmetic that
 * drops fractions.
 */
#include <gtest/gtest.h>

#include <array>

#include "layout/text/PictureGeometry.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

std::array<std::int32_t, 4> Viewport(const PictureView& v)
{
    return {v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]};
}

TEST(PictureViewports, FitWholeLeavesBlankBandsAndFillCrops)
{
    // A 400 x 300 picture in a frame twice as wide as high.
    PictureView v = WholePicture(400, 300);
    // The height is the tighter side, so the viewport keeps all 300 and widens to 300 * 800 / 400
    // = 600; centring gives x = (400 - 600) / 2 = -100.
    FitWhole(v, 800, 400);
    EXPECT_EQ(Viewport(v), (std::array<std::int32_t, 4>{-100, 0, 600, 300}));
    ImageItem item;
    // The viewport runs from -100 to 500 across 800 units, so the picture's edges land at 100 *
    // 800 / 600 = 133 and 500 * 800 / 600 = 666.
    ASSERT_TRUE(PlacePicture(v, {0, 0, 800, 400}, item));
    // Blank bands left and right, the picture centred.
    EXPECT_EQ(item.dest.left, 133);
    EXPECT_EQ(item.dest.right, 666);
    EXPECT_EQ(item.dest.top, 0);
    EXPECT_EQ(item.dest.bottom, 400);
    EXPECT_EQ(item.viewport[0], 0);
    EXPECT_EQ(item.viewport[2], 400);

    v = WholePicture(400, 300);
    // Filling keeps the width of 400 and shows 400 * 400 / 800 = 200 of the height, cutting 50 at
    // the top and 50 at the bottom.
    FillFrame(v, 800, 400);
    EXPECT_EQ(Viewport(v), (std::array<std::int32_t, 4>{0, 50, 400, 200}));
    ASSERT_TRUE(PlacePicture(v, {100, 100, 900, 500}, item));
    EXPECT_EQ(item.dest.left, 100);
    EXPECT_EQ(item.dest.right, 900);
    EXPECT_EQ(item.viewport[1], 50);

    // A tall frame: the whole picture with bands above and below.
    v = WholePicture(400, 300);
    FitWhole(v, 300, 600);
    EXPECT_EQ(Viewport(v), (std::array<std::int32_t, 4>{0, -250, 400, 800}));
}

TEST(PictureViewports, ViewportOutsideThePictureShowsNothing)
{
    PictureView v = WholePicture(400, 300);
    // An origin of 500 lies beyond the 400 wide picture; further down, a viewport of zero width
    // fails the same way.
    v.viewport[0] = 500;
    ImageItem item;
    EXPECT_FALSE(PlacePicture(v, {0, 0, 100, 100}, item));
    v.viewport[0] = 0;
    v.viewport[2] = 0;
    EXPECT_FALSE(PlacePicture(v, {0, 0, 100, 100}, item));
}

TEST(PictureRotation, QuarterTurnsSwapSidesAndComeBack)
{
    PictureView v = WholePicture(400, 300);
    v.viewport[0] = 10;
    v.viewport[1] = 20;
    v.viewport[2] = 100;
    v.viewport[3] = 50;
    PcxRect frame{1000, 1000, 1400, 1200};
    const PictureView start = v;
    const PcxRect startFrame = frame;

    RotateQuarter(v, 1, frame);
    EXPECT_EQ(v.rotation, 90);
    EXPECT_EQ(v.width, 300);
    EXPECT_EQ(v.height, 400);
    // The new x is measured from the old bottom edge, 300 - (20 + 50) = 230, and the old x becomes
    // the new y.
    EXPECT_EQ(Viewport(v), (std::array<std::int32_t, 4>{300 - 70, 10, 50, 100}));
    EXPECT_EQ(frame.right - frame.left, 200);
    EXPECT_EQ(frame.bottom - frame.top, 400);
    EXPECT_EQ(frame.left + frame.right, startFrame.left + startFrame.right);  // same centre

    RotateQuarter(v, -1, frame);
    EXPECT_EQ(v.rotation, 0);
    EXPECT_EQ(Viewport(v), Viewport(start));
    EXPECT_EQ(frame.left, startFrame.left);
    EXPECT_EQ(frame.bottom, startFrame.bottom);

    for (int i = 0; i < 4; ++i)
        RotateQuarter(v, 1, frame);
    EXPECT_EQ(v.rotation, 0);
    EXPECT_EQ(Viewport(v), Viewport(start));
}

TEST(PictureMirror, TwiceRestoresAndBothAxesAreAHalfTurn)
{
    PictureView v = WholePicture(400, 300);
    v.viewport[0] = 10;
    v.viewport[2] = 100;
    Mirror(v, 1);
    EXPECT_EQ(v.mirror, 1);
    // The viewport is reflected within the picture's width: 400 - 10 - 100 = 290.
    EXPECT_EQ(v.viewport[0], 290);
    Mirror(v, 1);
    EXPECT_EQ(v.mirror, 0);
    EXPECT_EQ(v.viewport[0], 10);
    Mirror(v, 1);
    Mirror(v, 2);
    // Mirroring on both axes is stored as a rotation of 180 with no mirror left.
    EXPECT_EQ(v.mirror, 0);
    EXPECT_EQ(v.rotation, 180);
    Mirror(v, 3);  // not an axis: nothing changes
    EXPECT_EQ(v.rotation, 180);
}

TEST(PictureFrames, SizesAndDefaultPlacement)
{
    PictureView v = WholePicture(400, 300);
    std::int32_t w = 0, h = 0;
    ProportionalFrameSize(v, 100, 100, w, h);
    EXPECT_EQ(w, 115);  // width first: 400 x 100 / 300 is not below 101
    EXPECT_EQ(h, 86);
    v.viewport[2] = 300;
    v.viewport[3] = 400;
    ProportionalFrameSize(v, 100, 100, w, h);
    EXPECT_EQ(h, 115);
    EXPECT_EQ(w, 86);
    NaturalFrameSize(v, w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);

    EXPECT_EQ(PictureUnits(96, 96), 2540);
    // A resolution of 0 counts as 96 per inch: 300 * 2540 / 96 = 7937.5, cut to 7937.
    EXPECT_EQ(PictureUnits(300, 0), 7937);

    const PictureView wide = WholePicture(400, 200);
    // With -1 for both positions the frame is centred on the page; the later call passes a real
    // top-left corner.
    const PcxRect centred = DefaultPictureFrame(wide, 10000, 14800, -1, -1);
    EXPECT_EQ(centred.right - centred.left, 4000);
    EXPECT_EQ(centred.bottom - centred.top, 2000);
    EXPECT_EQ(centred.left + centred.right, 10000);
    EXPECT_EQ(centred.top + centred.bottom, 14800);
    const PcxRect placed = DefaultPictureFrame(wide, 10000, 14800, 1000, 2000);
    EXPECT_EQ(placed.left, 1000);
    EXPECT_EQ(placed.top, 2000);
}

}  // namespace
