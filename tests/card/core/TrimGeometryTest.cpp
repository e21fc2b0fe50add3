// The trimming arithmetic without windows: zoom limits, the crop at opening,
// the frame's new size, the crop through zooms, nudges and drags, and the
// tracker's corrections of a dragged rectangle.
#include <gtest/gtest.h>

#include "card/core/TrackedRect.h"
#include "card/core/TrimGeometry.h"

namespace {

TEST(TrimGeometry, ZoomLimitsAndTheFittingZoom) {
    struct Case {
        const char* what;
        int width, height;
        TrimRatios ratios;
        int low, high;
    } const cases[] = {
        {"1000 pixels square", 1000, 1000, {}, 10, 320},
        {"small photo: the most is 800", 80, 60, {}, 13, 800},
        {"tiny picture: the least rises", 20, 20, {}, 40, 800},
        {"stretched across", 1000, 500, {50, 100}, 10, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrimZoomRange r = TrimZoomLimits(c.width, c.height, c.ratios);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
    }
    // Always a multiple of 5, at least 5, never above the most.
    EXPECT_EQ(FittingTrimZoom(400, 300, 80, 60, {}, 800), 500);
    EXPECT_EQ(FittingTrimZoom(400, 300, 80, 60, {}, 320), 320);
    EXPECT_EQ(FittingTrimZoom(437, 300, 1000, 1000, {}, 320), 30);
    EXPECT_EQ(FittingTrimZoom(3, 3, 4000, 3000, {}, 320), 5);
}

TEST(TrimGeometry, StretchOfTheFrame) {
    struct Case {
        const char* what;
        PcxSize press, extent;
        int x, y;
    } const cases[] = {
        {"undistorted", {5000, 2500}, {10000, 5000}, 100, 100},
        {"squeezed across", {5000, 5000}, {10000, 5000}, 50, 100},
        {"squeezed down", {5000, 2000}, {5000, 4000}, 100, 50},
        {"within one of 100", {5000, 4960}, {5000, 5000}, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrimRatios r = TrimStretchRatios(c.press, c.extent);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
    }
}

TEST(TrimGeometry, TheCropAtOpening) {
    const PcxSize picture{10000, 7500};
    struct Case {
        const char* what;
        PcxXYWH viewport;
        PcxRect crop;
        bool outside;
    } const cases[] = {
        {"inside", {1000, 500, 5000, 4000}, {1000, 500, 6000, 4500}, false},
        {"whole with bands", {-2500, 0, 15000, 7500}, {0, 0, 10000, 7500}, true},
        {"past the right edge", {8000, 0, 4000, 3000}, {8000, 0, 10000, 3000}, true},
        {"a sliver beside blank: the whole picture", {9800, 0, 4000, 3000}, {0, 0, 10000, 7500}, false},
        {"misses the picture", {20000, 0, 4000, 3000}, {0, 0, 10000, 7500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool outside = !c.outside;
        const PcxRect r = ClipViewportToPicture(c.viewport, picture, outside);
        EXPECT_EQ(r.left, c.crop.left);
        EXPECT_EQ(r.top, c.crop.top);
        EXPECT_EQ(r.right, c.crop.right);
        EXPECT_EQ(r.bottom, c.crop.bottom);
        EXPECT_EQ(outside, c.outside);
    }
    // A new picture in a frame twice as wide as high: a full-width band, centred.
    const PcxRect band = CentredCropForFrame(picture, {6000, 3000});
    EXPECT_EQ(band.left, 0);
    EXPECT_EQ(band.right, 10000);
    EXPECT_EQ(band.bottom - band.top, 5000);
    EXPECT_EQ(band.top, 1250);
    const PcxRect upright = CentredCropForFrame(picture, {3000, 6000});
    EXPECT_EQ(upright.bottom - upright.top, 7500);
    EXPECT_EQ(upright.right - upright.left, 3750);
    EXPECT_EQ(upright.left, 3125);
}

TEST(TrimGeometry, TheFrameKeepsItsAreaOrThePictureItsScale) {
    TrimFrameInput in;
    in.picture = {10000, 7500};
    in.opening = {10000, 7500};
    in.frame = {5000, 3750};
    in.placement = {5000, 3750};
    in.keepOriginal = true;

    // The same shape, half the size: the half is enlarged to fill the frame.
    in.crop = {5000, 3750};
    in.shownCrop = {200, 150};
    EXPECT_TRUE(TrimKeepsFrameArea(in));
    PcxSize size = TrimmedFrameSize(in);
    EXPECT_EQ(size.cx, 5000);
    EXPECT_EQ(size.cy, 3750);

    // Another shape: the frame takes the cropped part's size on the card.
    in.crop = {5000, 7500};
    in.shownCrop = {200, 300};
    EXPECT_FALSE(TrimKeepsFrameArea(in));
    size = TrimmedFrameSize(in);
    EXPECT_EQ(size.cx, 2500);
    EXPECT_EQ(size.cy, 3750);

    // After a new picture the area stays, with the crop's proportions.
    in.newPicture = true;
    EXPECT_TRUE(TrimKeepsFrameArea(in));
    size = TrimmedFrameSize(in);
    EXPECT_NEAR(static_cast<double>(size.cx) * size.cy, 5000.0 * 3750, 5000.0 * 3750 * 0.001);
    EXPECT_NEAR(static_cast<double>(size.cx) / size.cy, 200.0 / 300, 0.001);

    // A frame showing blank margins never keeps its area.
    in.newPicture = false;
    in.outside = true;
    in.crop = {5000, 3750};
    EXPECT_FALSE(TrimKeepsFrameArea(in));

    // Within the tolerance: 1 % off still counts as the same shape; a
    // smaller crop is held to half the tolerance.
    in.outside = false;
    in.crop = {10000, 7420};
    EXPECT_TRUE(TrimKeepsProportions(in));
    in.crop = {10000, 7300};
    EXPECT_FALSE(TrimKeepsProportions(in));
    in.crop = {5000, 3790};
    EXPECT_FALSE(TrimKeepsProportions(in));
}

TEST(TrimGeometry, StretchTakenOutOfTheNewSize) {
    TrimFrameInput in;
    in.picture = {10000, 10000};
    in.opening = {10000, 10000};
    in.frame = {5000, 2500};
    in.placement = {5000, 2500};
    in.stretch = {100, 50};
    in.keepOriginal = true;
    in.crop = {5000, 10000};  // another shape: the scale is kept
    in.shownCrop = {100, 100};
    const PcxSize size = TrimmedFrameSize(in);
    // The left half of a square picture squeezed to half its height: shown
    // at the picture's own proportions it stands twice as high as wide.
    EXPECT_EQ(size.cx, 1250);
    EXPECT_EQ(size.cy, 2500);
}

TEST(TrimCrop, EdgesStayExactAndZoomsKeepThePlace) {
    // 80 x 60 pixels standing for 10000 x 7500 picture units.
    CTrimCrop crop({80, 60}, {10000, 7500}, {2500, 0, 10000, 7500}, false);
    crop.SetInitialZoom(100, {});
    EXPECT_EQ(crop.View().right, 80);
    EXPECT_EQ(crop.View().bottom, 60);
    for (int zoom : {105, 333, 125, 10}) {
        SCOPED_TRACE(zoom);
        crop.ZoomFollowingCrop(zoom, {});
        EXPECT_EQ(crop.View().right, crop.DisplayWidth()) << "still on the right edge";
        const PcxRect p = crop.CropInPicture();
        EXPECT_EQ(p.right, 10000);
        EXPECT_EQ(p.bottom, 7500);
        EXPECT_NEAR(p.left, 2500, 10000 / crop.DisplayWidth() + 1);
    }

    // Zooming in with the crop's size kept: a smaller part, same centre.
    CTrimCrop kept({80, 60}, {10000, 7500}, {2000, 1500, 6000, 4500}, false);
    kept.SetInitialZoom(100, {});
    const PcxRect before = kept.CropInPicture();
    kept.ZoomKeepingCropSize(200, {});
    const PcxRect after = kept.CropInPicture();
    EXPECT_LT(after.right - after.left, before.right - before.left);
    EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 200);
    EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 200);
    // Zoomed far out the crop no longer fits: it takes the picture's width, centred.
    kept.ZoomKeepingCropSize(200, {});
    kept.ZoomKeepingCropSize(10, {});
    EXPECT_LE(kept.View().right, kept.DisplayWidth());
    EXPECT_GE(kept.View().left, 0);
}

TEST(TrimCrop, NudgesAndTheLargestRange) {
    CTrimCrop crop({80, 60}, {10000, 7500}, {0, 0, 5000, 3750}, false);
    crop.SetInitialZoom(100, {});
    EXPECT_EQ(crop.MoveFlags(), 2 | 4) << "at the top left: right and down only";
    EXPECT_EQ(crop.Nudge(4), 2 | 4) << "up at the top changes nothing";
    EXPECT_EQ(crop.View().top, 0);
    EXPECT_EQ(crop.Nudge(6), 1 | 2 | 4);
    EXPECT_EQ(crop.View().top, 1);
    EXPECT_TRUE(crop.Maximise());
    EXPECT_EQ(crop.View().right, crop.DisplayWidth());
    EXPECT_EQ(crop.MoveFlags(), 0);
    EXPECT_FALSE(crop.Maximise()) << "pressed again: nothing";

    // With proportions kept the largest range is the crop the dialog began with.
    CTrimCrop keep({80, 60}, {10000, 7500}, {0, 1250, 10000, 6250}, true);
    keep.SetInitialZoom(100, {});
    keep.Nudge(6);
    ASSERT_TRUE(keep.Maximise());
    EXPECT_EQ(keep.View().top, 10);
    EXPECT_EQ(keep.View().bottom, 50);
}

TEST(TrimCrop, DraggedRectanglesAreShiftedInOrDropped) {
    CTrimCrop crop({80, 60}, {10000, 7500}, {0, 0, 5000, 3750}, false);
    crop.SetInitialZoom(100, {});
    ASSERT_TRUE(crop.TakeDragged({60, 50, 100, 80}));
    EXPECT_EQ(crop.View().right, 80) << "shifted back inside";
    EXPECT_EQ(crop.View().left, 40);
    EXPECT_EQ(crop.View().bottom, 60);
    EXPECT_FALSE(crop.TakeDragged({-10, 0, 90, 30})) << "wider than the picture";
    EXPECT_EQ(crop.View().left, 40) << "the crop stays";
}

TEST(TrimTracker, CornersKeepTheProportionsSidesFollowTheKeepFlag) {
    const PcxRect start{10, 10, 50, 40};  // 40 x 30
    const PcxSize least{5, 4};
    const PcxSize full{4000, 3000};
    // The bottom-right corner dragged far right: the larger candidate wins, 4:3 kept.
    PcxRect r = CorrectTrackedRect(2, {10, 10, 130, 45}, start, least, full, false);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 90);
    // The top-left corner: the bottom-right corner stays.
    r = CorrectTrackedRect(0, {30, 0, 50, 40}, start, least, full, false);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_NEAR((r.right - r.left) * 3, (r.bottom - r.top) * 4, 4);
    // The top side with keep: the width follows, centred.
    r = CorrectTrackedRect(4, {10, -20, 50, 40}, start, least, full, true);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(r.bottom - r.top, 60);
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ((r.left + r.right) / 2, 30);
    // Without keep only the height changes.
    r = CorrectTrackedRect(4, {10, -20, 50, 40}, start, least, full, false);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.top, -20);
    // Below the minimum the side stops there, the other side fixed.
    r = CorrectTrackedRect(7, {48, 10, 50, 40}, start, least, full, false);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.right - r.left, 5);
}

}  // namespace
