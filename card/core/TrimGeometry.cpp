/*
 * Computes what is needed to trim a framed picture: stretch and zoom limits, a starting crop, the
 * crop while it is edited, and the frame size that results. The free functions take all they need
 * as arguments, while CTrimCrop holds one crop in two forms, view pixels and picture units. Edits
 * change the view form and mark the other stale; a zoom change first refreshes the picture form at
 * the old zoom and then derives the new view from it. The frame size either keeps the frame's area
 * or keeps the picture's scale, depending on how far the crop's proportions moved.
 */
#include "card/core/TrimGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "card/core/RectMath.h"
#include "card/core/TrackedRect.h"

namespace {

// Ratios of 99 and 101 count as 100, so that rounding does not pass for a stretch.
int NearHundred(int v) { return std::abs(v - 100) <= 1 ? 100 : v; }

// How far apart a pair of lengths may be and still count as the same shape.
int PairTolerance(double current, double opening, int longer, int shorter) {
    // The smaller length is raised to 1 because it is the divisor below.
    const double hi = std::max(current, opening), lo = std::max(1.0, std::min(current, opening));
    const int quotient = static_cast<int>(hi / lo);
    const int d = quotient < 5 ? 1 : quotient < 9 ? 2 : quotient <= 16 ? 3 : 4;
    // An elongated picture gets more room: d = 2 with sides 3000 and 1000 gives 6, or 3 when the
    // crop is smaller than at opening. A tolerance of 1 halves to 0.
    int tolerance = std::max(d, shorter > 0 ? d * longer / shorter : d);
    if (current < opening)
        tolerance /= 2;
    return tolerance;
}

}  // namespace

TrimRatios TrimStretchRatios(const PcxSize& press, const PcxSize& extent) {
    if (extent.cx <= 0 || extent.cy <= 0 || press.cx <= 0 || press.cy <= 0)
        return {};
    const double cx = static_cast<double>(press.cx) / extent.cx;
    const double cy = static_cast<double>(press.cy) / extent.cy;
    TrimRatios r;
    // The axis with the larger scale becomes 100: a placement of 200 by 100 for an extent of 100
    // by 100 gives x 100 and y 50.
    if (cx >= cy)
        r.y = NearHundred(RoundHalfUp(cy * 100 / cx));
    else
        r.x = NearHundred(RoundHalfUp(cx * 100 / cy));
    return r;
}

TrimZoomRange TrimZoomLimits(int width, int height, const TrimRatios& display) {
    TrimZoomRange range;
    if (width <= 0 || height <= 0 || display.x <= 0 || display.y <= 0)
        return range;
    const long long most = 320000000LL;
    // By the formula of DisplayWidth this holds each displayed side to 3200 pixels: a bitmap of
    // 4000 by 3000 at ratios of 100 gives 80 for the width and 106 for the height, so high is 80.
    // The products are 64-bit so that large sides do not overflow.
    const long long high = std::min(most / (10LL * width) / display.x, most / (10LL * height) / display.y);
    range.high = static_cast<int>(std::min<long long>(high, 800));
    // The larger of the two wins, so that both displayed sides reach about 8 pixels; a side of 20
    // pixels at ratio 100 needs a zoom of 40.
    const int low = std::max(80000 / width / display.x, 80000 / height / display.y);
    range.low = std::max(low, 10);
    return range;
}

int FittingTrimZoom(int spaceWidth, int spaceHeight, int width, int height, const TrimRatios& display, int high) {
    if (width <= 0 || height <= 0 || display.x <= 0 || display.y <= 0)
        return 100;
    // The factor 10000 offsets two percentages, zoom and ratio. A space of 500 for a width of 1200
    // at ratio 100 gives 41, which is then cut to 40.
    const long long across = static_cast<long long>(std::max(0, spaceWidth)) * 10000 / width / display.x;
    const long long down = static_cast<long long>(std::max(0, spaceHeight)) * 10000 / height / display.y;
    int zoom = static_cast<int>(std::min(across, down));
    zoom -= zoom % 5;
    if (zoom == 0)
        zoom = 5;
    // The cap comes after the rounding to 5, so a high of 83 can be returned as it is.
    return std::min(zoom, high);
}

PcxRect ClipViewportToPicture(const PcxXYWH& viewport, const PcxSize& picture, bool& outside) {
    const PcxRect v{viewport.x, viewport.y, viewport.x + viewport.w, viewport.y + viewport.h};
    const PcxRect whole{0, 0, picture.cx, picture.cy};
    outside = v.left < 0 || v.top < 0 || v.right > picture.cx || v.bottom > picture.cy;
    PcxRect r{std::max(v.left, 0), std::max(v.top, 0), std::min(v.right, picture.cx), std::min(v.bottom, picture.cy)};
    if (Width(r) > 0 && Height(r) > 0) {
        // A sliver of the picture at the side of a mostly blank frame: take it whole.
        const bool thin = (Width(r) < picture.cx / 16 && (v.left < 0 || v.right > picture.cx)) ||
                          (Height(r) < picture.cy / 16 && (v.top < 0 || v.bottom > picture.cy));
        if (thin) {
            // Cleared here and in the last case because the whole picture replaces the visible
            // part; the flag stays set only with a crop that was really clipped.
            outside = false;
            return whole;
        }
        return r;
    }
    // The shown part misses the picture: nothing of it to start from.
    outside = false;
    return whole;
}

PcxRect CentredCropForFrame(const PcxSize& picture, const PcxSize& press) {
    if (picture.cx <= 0 || picture.cy <= 0 || press.cx <= 0 || press.cy <= 0)
        return {0, 0, picture.cx, picture.cy};
    const double e = static_cast<double>(press.cx) / picture.cx;
    const double f = static_cast<double>(press.cy) / picture.cy;
    // The axis with the larger scale is used in full and the other is cut: a picture of 400 by 400
    // in a placement of 200 by 100 has e = 0.5 and f = 0.25, so h is 200 and the crop runs from
    // 100 to 300.
    if (e >= f) {
        const int h = static_cast<int>(picture.cy * f / e);
        const int top = (picture.cy - h) / 2;
        return {0, top, picture.cx, top + h};
    }
    const int w = static_cast<int>(picture.cx * e / f);
    const int left = (picture.cx - w) / 2;
    return {left, 0, left + w, picture.cy};
}

bool TrimKeepsProportions(const TrimFrameInput& in) {
    if (in.opening.cx <= 0 || in.opening.cy <= 0 || in.crop.cx <= 0 || in.crop.cy <= 0)
        return false;
    const double rx = in.stretch.x / 100.0, ry = in.stretch.y / 100.0;
    const double currentW = in.keepOriginal ? in.crop.cx : in.crop.cx * rx;
    const double currentH = in.keepOriginal ? in.crop.cy : in.crop.cy * ry;
    const double openingW = in.opening.cx * rx, openingH = in.opening.cy * ry;
    const double sw = currentW / openingW, sh = currentH / openingH;
    // n is the smaller scale as a percentage of the larger, so it cannot exceed 100. Halving both
    // sides of the opening crop gives 100; halving only the width gives 50.
    const int n = RoundHalfUp(std::min(sw, sh) / std::max(sw, sh) * 100);
    const int pw = in.picture.cx * in.stretch.x / 100, ph = in.picture.cy * in.stretch.y / 100;
    const int longer = std::max(pw, ph), shorter = std::min(pw, ph);
    // The more generous of the two axes decides, so an unchanged axis keeps its full tolerance
    // although the shrunken one has its own halved.
    const int tolerance = std::max(PairTolerance(currentW, openingW, longer, shorter),
                                   PairTolerance(currentH, openingH, longer, shorter));
    return std::abs(n - 100) <= tolerance;
}

bool TrimKeepsFrameArea(const TrimFrameInput& in) {
    // Tested before the margins, so a new picture keeps the frame's area even when outside is set.
    if (in.newPicture)
        return true;
    if (in.outside)
        return false;
    return TrimKeepsProportions(in);
}

PcxSize TrimmedFrameSize(const TrimFrameInput& in) {
    if (TrimKeepsFrameArea(in)) {
        const double w = in.keepOriginal ? in.crop.cx : in.shownCrop.cx;
        const double h = in.keepOriginal ? in.crop.cy : in.shownCrop.cy;
        if (w <= 0 || h <= 0)
            return in.frame;
        const double area = static_cast<double>(in.frame.cx) * in.frame.cy;
        const int aspect = in.shownCrop.cy > 0 ? in.shownCrop.cx * 100 / in.shownCrop.cy : 100;
        // The longer side is rounded first and the other derived from it, which keeps the
        // proportions closer. A frame of 300 by 300 and a crop of 400 by 100 give a width of
        // sqrt(90000 * 4) = 600 and a height of 150, the same area.
        if (aspect <= 100) {
            const int nh = RoundHalfUp(std::sqrt(area * h / w));
            return {RoundHalfUp(nh * w / h), nh};
        }
        const int nw = RoundHalfUp(std::sqrt(area * w / h));
        return {nw, RoundHalfUp(nw * h / w)};
    }
    if (in.opening.cx <= 0 || in.opening.cy <= 0)
        return in.frame;
    // Scale on the card is placement over opening: an opening width of 400 placed at 200 makes a
    // crop of 300 come out at 150.
    double w = static_cast<double>(in.crop.cx) * in.placement.cx / in.opening.cx;
    double h = static_cast<double>(in.crop.cy) * in.placement.cy / in.opening.cy;
    if (in.keepOriginal && !(in.stretch.x == 100 && in.stretch.y == 100) && in.stretch.x > 0 && in.stretch.y > 0) {
        // The stretch taken out: the smaller ratio becomes 100.
        int rx = 100, ry = 100;
        // Both divisors are at least 100, so the frame never grows here: a stretch of 100 by 50
        // gives rx = 200, which halves the width and leaves the height.
        if (in.stretch.x < in.stretch.y)
            ry = NearHundred(in.stretch.y * 100 / in.stretch.x);
        else
            rx = NearHundred(in.stretch.x * 100 / in.stretch.y);
        w = w * 100 / rx;
        h = h * 100 / ry;
    }
    return {RoundHalfUp(w), RoundHalfUp(h)};
}

// Sizes are raised to at least 1 because the conversions between view and picture divide by them.
// The view is first built at the default zoom of 100; SetInitialZoom builds it again for the real
// one.
CTrimCrop::CTrimCrop(PcxSize bitmap, PcxSize picture, const PcxRect& reference, bool keep)
    : m_bitmap{std::max(1, bitmap.cx), std::max(1, bitmap.cy)},
      m_picture{std::max(1, picture.cx), std::max(1, picture.cy)},
      m_reference(reference),
      m_keep(keep) {
    m_inPicture = reference;
    m_view = ToView(reference, false);
}

// The factor 0.0001 takes out two percentages: 800 pixels at zoom 50 and stretch 50 show as 200.
int CTrimCrop::DisplayWidth() const { return RoundHalfUp(m_bitmap.cx * m_zoom * m_stretch.x * 0.0001); }
int CTrimCrop::DisplayHeight() const { return RoundHalfUp(m_bitmap.cy * m_zoom * m_stretch.y * 0.0001); }

PcxRect CTrimCrop::ToView(const PcxRect& p, bool round) const {
    // The scale uses the unrounded display size, so a converted right or bottom edge can miss
    // DisplayWidth or DisplayHeight by a pixel; ExactEdges makes up for that.
    const double sx = m_bitmap.cx * m_zoom * m_stretch.x * 0.0001 / m_picture.cx;
    const double sy = m_bitmap.cy * m_zoom * m_stretch.y * 0.0001 / m_picture.cy;
    const auto conv = [&](double v) { return round ? RoundHalfUp(v) : static_cast<int>(v); };
    return {conv(p.left * sx), conv(p.top * sy), conv(p.right * sx), conv(p.bottom * sy)};
}

PcxRect CTrimCrop::ToPicture(const PcxRect& r, bool round) const {
    const double sx = m_picture.cx / (m_bitmap.cx * m_zoom * m_stretch.x * 0.0001);
    const double sy = m_picture.cy / (m_bitmap.cy * m_zoom * m_stretch.y * 0.0001);
    const auto conv = [&](double v) { return round ? RoundHalfUp(v) : static_cast<int>(v); };
    return {conv(r.left * sx), conv(r.top * sy), conv(r.right * sx), conv(r.bottom * sy)};
}

// Must run before m_zoom or m_stretch changes, since m_view can only be read at the zoom it was
// made for. A crop that is not stale is left alone, so repeated zooming does not pile up rounding
// errors.
void CTrimCrop::BringPictureUpToDate() {
    if (!m_stale)
        return;
    m_inPicture = PictureWithExactEdges(true);
    m_stale = false;
}

PcxRect CTrimCrop::PictureWithExactEdges(bool round) const {
    PcxRect p = ToPicture(m_view, round);
    // Only the right and bottom edges need this; a left or top of 0 converts to exactly 0.
    if (m_view.right == DisplayWidth())
        p.right = m_picture.cx;
    if (m_view.bottom == DisplayHeight())
        p.bottom = m_picture.cy;
    return p;
}

// The counterpart for the view: a bitmap 333 wide at zoom 50 is displayed 167 wide, but its edge
// at 166.5 truncates to 166 and would leave one pixel outside a full crop.
void CTrimCrop::ExactEdges(const PcxRect& p) {
    if (p.right == m_picture.cx)
        m_view.right = DisplayWidth();
    if (p.bottom == m_picture.cy)
        m_view.bottom = DisplayHeight();
}

// Starts again from the reference crop, so edits made before this call are dropped.
void CTrimCrop::SetInitialZoom(int zoom, const TrimRatios& stretch) {
    m_zoom = zoom;
    m_stretch = stretch;
    m_inPicture = m_reference;
    m_stale = false;
    m_view = ToView(m_inPicture, false);
    ExactEdges(m_inPicture);
}

// The same part of the picture stays selected and its pixel size changes. The picture form is not
// recomputed from the new view, so zooming out and back in restores the same crop.
void CTrimCrop::ZoomFollowingCrop(int zoom, const TrimRatios& stretch) {
    BringPictureUpToDate();
    m_zoom = zoom;
    m_stretch = stretch;
    m_view = ToView(m_inPicture, true);
    ExactEdges(m_inPicture);
}

PcxSize CTrimCrop::MinimumSize() const {
    return {DisplayWidth() / TrackMinimumDivisor(m_bitmap.cx), DisplayHeight() / TrackMinimumDivisor(m_bitmap.cy)};
}

// Grows the view from its top left corner, which can push it past the display; ZoomKeepingCropSize
// moves it back afterwards. The other side follows the crop's proportions but stops at the display
// size.
void CTrimCrop::EnforceMinimum() {
    const PcxSize least = MinimumSize();
    const int dw = DisplayWidth(), dh = DisplayHeight();
    // Read before the width changes, because CropAtFullZoom measures m_view.
    const PcxSize full = CropAtFullZoom();
    if (Width(m_view) < least.cx) {
        m_view.right = m_view.left + least.cx;
        const int h = full.cx > 0 ? RoundHalfUp(static_cast<double>(least.cx) * full.cy / full.cx) : Height(m_view);
        m_view.bottom = m_view.top + std::min(h, dh);
        m_stale = true;
    }
    if (Height(m_view) < least.cy) {
        // Read again, since the step above may have changed both sides.
        const PcxSize now = CropAtFullZoom();
        m_view.bottom = m_view.top + least.cy;
        const int w = now.cy > 0 ? RoundHalfUp(static_cast<double>(least.cy) * now.cx / now.cy) : Width(m_view);
        m_view.right = m_view.left + std::min(w, dw);
        m_stale = true;
    }
}

// Keeps the crop's size in view pixels, so it covers more or less of the picture after the zoom.
// It is centred where the old crop's middle now lies, then fitted into the display.
void CTrimCrop::ZoomKeepingCropSize(int zoom, const TrimRatios& stretch) {
    BringPictureUpToDate();
    // The proportions must be taken before the new zoom and the minimum alter what CropAtFullZoom
    // returns.
    const PcxSize full = CropAtFullZoom();
    m_zoom = zoom;
    m_stretch = stretch;
    EnforceMinimum();
    const PcxRect at = ToView(m_inPicture, true);
    const int cx = (at.left + at.right) / 2, cy = (at.top + at.bottom) / 2;
    const int w = Width(m_view), h = Height(m_view);
    const int dw = DisplayWidth(), dh = DisplayHeight();
    // Adding w to the computed left, instead of w / 2 to the centre, keeps odd sizes exact.
    PcxRect r{cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
    const int ox = std::max(0, r.right - dw), oy = std::max(0, r.bottom - dh);
    if (Width(r) + ox > dw && full.cx > 0) {
        // The crop takes the full display width and the height follows the old proportions: a
        // display width of 400 with 300 by 200 gives 267.
        const int nh = RoundHalfUp(static_cast<double>(dw) * full.cy / full.cx);
        const int top = std::max(0, (dh - nh) / 2);
        r = {0, top, dw, top + nh};
        m_stale = true;
    } else {
        r.left -= ox;
        r.right -= ox;
    }
    if (Height(r) + oy > dh && full.cy > 0) {
        const int nw = RoundHalfUp(static_cast<double>(dh) * full.cx / full.cy);
        const int left = std::max(0, (dw - nw) / 2);
        r = {left, 0, left + nw, dh};
        m_stale = true;
    } else {
        r.top -= oy;
        r.bottom -= oy;
    }
    // Moves the span without changing its length, so -10 to 50 becomes 0 to 60. One longer than
    // the limit is cut to 0 to limit.
    const auto shiftInto = [](std::int32_t& lo, std::int32_t& hi, int limit) {
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > limit) {
            lo = std::max(0, lo - (hi - limit));
            hi = limit;
        }
    };
    shiftInto(r.left, r.right, dw);
    shiftInto(r.top, r.bottom, dh);
    if (r.left != m_view.left || r.top != m_view.top || r.right != m_view.right || r.bottom != m_view.bottom)
        m_stale = true;
    m_view = r;
}

PcxRect CTrimCrop::CropInPicture() {
    // Truncates where BringPictureUpToDate rounds, and stores the result, so a later zoom starts
    // from exactly the crop handed out here.
    m_inPicture = PictureWithExactEdges(false);
    m_stale = false;
    return m_inPicture;
}

// Only the zoom is divided out, not the stretch: 200 view pixels at zoom 50 give 400 when bitmap
// and picture sizes match.
PcxSize CTrimCrop::CropAtFullZoom() const {
    const double z = m_zoom / 100.0;
    return {static_cast<int>(Width(m_view) * static_cast<double>(m_picture.cx) / m_bitmap.cx / z),
            static_cast<int>(Height(m_view) * static_cast<double>(m_picture.cy) / m_bitmap.cy / z)};
}

int CTrimCrop::MoveFlags() const {
    return (m_view.top > 0 ? 1 : 0) | (m_view.right < DisplayWidth() ? 2 : 0) | (m_view.bottom < DisplayHeight() ? 4 : 0) |
           (m_view.left > 0 ? 8 : 0);
}

// A blocked direction or an unknown code moves nothing and leaves the picture form valid. Both
// edges shift together, so the crop's size stays.
int CTrimCrop::Nudge(int direction) {
    const int flags = MoveFlags();
    int dx = 0, dy = 0;
    switch (direction) {
    case 4: dy = (flags & 1) ? -1 : 0; break;
    case 5: dx = (flags & 2) ? 1 : 0; break;
    case 6: dy = (flags & 4) ? 1 : 0; break;
    case 7: dx = (flags & 8) ? -1 : 0; break;
    default: break;
    }
    if (dx != 0 || dy != 0) {
        m_view = {m_view.left + dx, m_view.top + dy, m_view.right + dx, m_view.bottom + dy};
        m_stale = true;
    }
    return MoveFlags();
}

bool CTrimCrop::Maximise() {
    // With keep, the largest crop is the reference, because the whole picture may have other
    // proportions.
    const PcxRect target = m_keep ? ToView(m_reference, false) : PcxRect{0, 0, DisplayWidth(), DisplayHeight()};
    if (target.left == m_view.left && target.top == m_view.top && target.right == m_view.right &&
        target.bottom == m_view.bottom)
        return false;
    m_view = target;
    m_stale = true;
    return true;
}

bool CTrimCrop::TakeDragged(PcxRect rect) {
    const int dw = DisplayWidth(), dh = DisplayHeight();
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    // The size is tested before any shift, so a refused rectangle leaves the crop untouched, and
    // an accepted one is sure to fit.
    if (Width(rect) > dw || Height(rect) > dh)
        return false;
    const auto into = [](std::int32_t& lo, std::int32_t& hi, int limit) {
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        // Because the span fits, this shift cannot push lo below 0: 350 to 450 in a width of 400
        // becomes 300 to 400.
        if (hi > limit) {
            lo -= hi - limit;
            hi = limit;
        }
    };
    into(rect.left, rect.right, dw);
    into(rect.top, rect.bottom, dh);
    m_view = rect;
    m_stale = true;
    return true;
}
