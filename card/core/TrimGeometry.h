#pragma once
// The arithmetic of trimming a framed picture, without windows: the display
// zoom and its limits, the crop rectangle at opening, whether the frame keeps
// its area, its new size, and the crop rectangle as the trimming view keeps
// it (view pixels and picture units) through zooms, nudges and drags.
#include <cstdint>

#include "layout/Pcx.h"

// Horizontal and vertical stretch of a picture, in percent.
struct TrimRatios {
    int x = 100;
    int y = 100;
    bool operator==(const TrimRatios&) const = default;
};

struct TrimZoomRange {
    int low = 10;
    int high = 800;
};

// The stretch a frame gives its picture: press = the frame's placement,
// extent = the part of the picture shown. The larger side is 100.
TrimRatios TrimStretchRatios(const PcxSize& press, const PcxSize& extent);
// Zoom limits for a bitmap of width x height pixels at display ratios.
TrimZoomRange TrimZoomLimits(int width, int height, const TrimRatios& display);
// The zoom that shows the whole bitmap in space (pixels): a multiple of 5,
// at least 5, at most high.
int FittingTrimZoom(int spaceWidth, int spaceHeight, int width, int height, const TrimRatios& display, int high);

// The shown part clipped to the picture; outside set when the shown part
// reaches past the picture (the frame shows blank margins).
PcxRect ClipViewportToPicture(const PcxXYWH& viewport, const PcxSize& picture, bool& outside);
// The largest part of the picture with the frame's proportions, centred.
PcxRect CentredCropForFrame(const PcxSize& picture, const PcxSize& press);

// What OK needs to size the frame.
struct TrimFrameInput {
    PcxSize crop{};       // the crop in picture units (Cw, Ch)
    PcxSize shownCrop{};  // the crop as displayed (Vw, Vh)
    PcxSize opening{};    // the crop at opening, picture units
    PcxSize frame{};      // the frame's size (Fw, Fh)
    PcxSize placement{};  // the picture's placement on the card
    PcxSize picture{};    // P
    TrimRatios stretch;   // RX, RY
    bool keepOriginal = false;
    bool newPicture = false;
    bool outside = false; // the frame showed margins
};

// Whether the crop kept the proportions of the opening crop within the
// tolerance of the picture's size.
bool TrimKeepsProportions(const TrimFrameInput& in);
// The frame's new size: the same area with the crop's proportions, or the
// picture's scale on the card kept.
PcxSize TrimmedFrameSize(const TrimFrameInput& in);
bool TrimKeepsFrameArea(const TrimFrameInput& in);

// The crop rectangle of the trimming view. R is in view pixels relative to
// the displayed picture; P in picture units, a cache of R while not stale.
class CTrimCrop {
public:
    // bitmap: pixels of the picture drawn; picture: its size in picture
    // units; reference: the crop to start with (picture units).
    CTrimCrop(PcxSize bitmap, PcxSize picture, const PcxRect& reference, bool keep);

    int Zoom() const { return m_zoom; }
    TrimRatios Stretch() const { return m_stretch; }
    int DisplayWidth() const;
    int DisplayHeight() const;
    const PcxRect& View() const { return m_view; }
    bool Keep() const { return m_keep; }
    void SetKeep(bool keep) { m_keep = keep; }
    const PcxRect& Reference() const { return m_reference; }

    void SetInitialZoom(int zoom, const TrimRatios& stretch);
    void ZoomFollowingCrop(int zoom, const TrimRatios& stretch);
    void ZoomKeepingCropSize(int zoom, const TrimRatios& stretch);
    // The crop in picture units; exact edges where R touches the picture's.
    PcxRect CropInPicture();
    // The crop's size at 100 % with the stretches (the tracker's proportions).
    PcxSize CropAtFullZoom() const;
    // Bits 1 up, 2 right, 4 down, 8 left: where the crop can still move.
    int MoveFlags() const;
    // 4 up, 5 right, 6 down, 7 left by one pixel; the flags after.
    int Nudge(int direction);
    // The largest crop; false when it was already.
    bool Maximise();
    // A rectangle the mouse left (view pixels): shifted into the picture;
    // false (and R kept) when it is larger than the picture.
    bool TakeDragged(PcxRect rect);
    // The smallest crop the mouse may make at this zoom.
    PcxSize MinimumSize() const;

private:
    PcxRect ToView(const PcxRect& p, bool round) const;
    PcxRect ToPicture(const PcxRect& r, bool round) const;
    // R in picture units; an R edge on the picture's edge gives exactly W or H.
    PcxRect PictureWithExactEdges(bool round) const;
    void BringPictureUpToDate();
    void ExactEdges(const PcxRect& p);
    void EnforceMinimum();

    PcxSize m_bitmap;
    PcxSize m_picture;
    PcxRect m_reference;
    bool m_keep;
    int m_zoom = 100;
    TrimRatios m_stretch;
    PcxRect m_view{};
    PcxRect m_inPicture{};
    bool m_stale = false;
};
