#include "card/PictureFitting.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kZoomUnknown = 1700;

// One axis of the frame: the picture's length, the frame's placed length and
// the length the picture is displayed at.
struct Axis {
    double picture, placed, shown;
};

Axis AxisX(const PictureGeometry& g) {
    return {static_cast<double>(g.picture.cx), static_cast<double>(std::max(1, g.placed.w)), static_cast<double>(g.shown.w)};
}
Axis AxisY(const PictureGeometry& g) {
    return {static_cast<double>(g.picture.cy), static_cast<double>(std::max(1, g.placed.h)), static_cast<double>(g.shown.h)};
}

bool Differs(const Axis& a) { return std::abs(a.placed - a.shown) > 2; }

std::int32_t Trunc(double v) { return static_cast<std::int32_t>(v); }

// The zoom of showing `extent` of `length`, limited; true when the limit changed it.
bool LimitZoom(double length, std::int32_t extent, int& zoom) {
    const int wanted = extent != 0 ? static_cast<int>(length * 100 / extent) : kZoomUnknown;
    zoom = std::clamp(wanted, kMinPictureZoom, kMaxPictureZoom);
    return zoom != wanted;
}

// The extent of `length` at a limited zoom; the highest zoom gets one unit
// more so that it never shows more than the limit.
std::int32_t ExtentAtZoom(double length, int zoom) {
    return Trunc(length * 100 / zoom) + (zoom == kMaxPictureZoom ? 1 : 0);
}

// Fill: the whole `along` length of the picture, `across` cropped to the
// frame's proportions (ratio = how much relatively shorter the frame is across).
void FillAxes(const Axis& along, const Axis& across, std::int32_t& extentAlong, std::int32_t& extentAcross,
              std::int32_t& originAlong, std::int32_t& originAcross) {
    const double ratio = (across.placed / across.picture) / (along.placed / along.picture);
    extentAlong = Trunc(along.picture);
    extentAcross = Trunc(across.picture * ratio);
    if (Differs(along))
        extentAlong = Trunc(along.picture * along.shown / along.placed);
    if (Differs(across))
        extentAcross = Trunc(across.picture * ratio * across.shown / across.placed);
    double shownPart = ratio;
    int zoom = 0;
    if (LimitZoom(across.picture, extentAcross, zoom)) {
        extentAcross = ExtentAtZoom(across.picture, zoom);
        extentAlong = Trunc((extentAcross / across.picture) * extentAlong / ratio);
        shownPart = extentAcross / across.picture;
    }
    originAlong = (Trunc(along.picture) - extentAlong) / 2;
    originAcross = Trunc((1 - shownPart) * across.picture / 2);
}

// Whole: the picture's full `full` length, `wide` widened to the frame's
// proportions, centred with a negative origin.
void WholeAxes(const Axis& full, const Axis& wide, std::int32_t& extentFull, std::int32_t& extentWide,
               std::int32_t& originFull, std::int32_t& originWide) {
    const double ratio = (wide.placed / wide.picture) / (full.placed / full.picture);
    extentFull = Trunc(full.picture);
    extentWide = Trunc(wide.picture * ratio);
    originFull = 0;
    if (Differs(wide))
        extentWide = Trunc(wide.picture * wide.shown / (wide.placed / ratio));
    if (Differs(full))
        extentFull = Trunc(full.shown * full.picture / full.placed);
    if (extentWide > 10 * wide.picture) {
        const double scale = 10 * wide.picture / extentWide;
        extentWide = Trunc(10 * wide.picture);
        extentFull = Trunc(extentFull * scale);
        originFull = (Trunc(full.picture) - extentFull) / 2;
    }
    const double shownPart = extentWide != 0 ? wide.picture / extentWide : 1;
    originWide = Trunc(-(wide.picture * (1 - shownPart) / 2) / shownPart);
    if (Differs(full))
        originFull = -Trunc(std::abs((extentFull - full.picture * full.shown / full.placed) / 2));
}

struct Box {
    std::int32_t x, y, w, h;
    bool Empty() const { return w <= 0 || h <= 0; }
};

Box BoxOf(const PcxRect* r) {
    return r ? Box{r->left, r->top, r->right - r->left, r->bottom - r->top} : Box{};
}

Box Intersect(const Box& a, const Box& b) {
    const std::int32_t l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const std::int32_t r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    return {l, t, r - l, btm - t};
}

// Moves [start, start + length) so that [keep, keep + keepLength) is inside
// it: an edge outside is brought in, a longer region centres it.
std::int32_t MoveToKeep(std::int32_t start, std::int32_t length, std::int32_t keep, std::int32_t keepLength) {
    if (keepLength > length)
        return keep + (keepLength - length) / 2;
    if (keep < start)
        return keep;
    if (keep + keepLength > start + length)
        return keep + keepLength - length;
    return start;
}

}  // namespace

PcxXYWH ViewportAfterChange(const PictureGeometry& g, bool fill) {
    const Axis x = AxisX(g), y = AxisY(g);
    PcxXYWH v{};
    // o <= v: the frame is relatively wider than the picture.
    const bool wider = y.placed / y.picture <= x.placed / x.picture;
    if (fill) {
        if (wider)
            FillAxes(x, y, v.w, v.h, v.x, v.y);
        else
            FillAxes(y, x, v.h, v.w, v.y, v.x);
    } else if (wider) {
        WholeAxes(y, x, v.h, v.w, v.y, v.x);
    } else {
        WholeAxes(x, y, v.w, v.h, v.x, v.y);
    }
    return v;
}

PcxXYWH ViewportForRegions(const PictureGeometry& g, const PcxRect* keepVisible, const PcxRect* show) {
    const double bw = std::max(1, g.placed.w), bh = std::max(1, g.placed.h);
    const Box picture{0, 0, g.picture.cx, g.picture.cy};
    Box w = picture;
    const Box s = BoxOf(show);
    if (!s.Empty()) {
        w = s;
        const std::int32_t hs = Trunc(bh / bw * s.w), ws = Trunc(bw / bh * s.h);
        if (static_cast<double>(ws) * s.h < static_cast<double>(s.w) * hs) {
            w.y -= (hs - s.h) / 2;
            w.h = hs;
        } else {
            w.x -= (ws - s.w) / 2;
            w.w = ws;
        }
        w = Intersect(w, picture);
    }
    Box k = BoxOf(keepVisible);
    if (!k.Empty() && !s.Empty())
        k = Intersect(k, s);
    if (!k.Empty() && !w.Empty()) {
        Box n = w;
        const std::int32_t narrowW = ::MulDiv(w.h, g.placed.w, std::max(1, g.placed.h));
        if (narrowW < w.w) {
            n.x += (w.w - narrowW) / 2;
            n.w = narrowW;
        } else {
            const std::int32_t narrowH = ::MulDiv(w.w, g.placed.h, std::max(1, g.placed.w));
            n.y += (w.h - narrowH) / 2;
            n.h = narrowH;
        }
        Box moved = n;
        moved.x = MoveToKeep(n.x, n.w, k.x, k.w);
        moved.y = MoveToKeep(n.y, n.h, k.y, k.h);
        if (moved.x != n.x || moved.y != n.y)
            w = Intersect(moved, picture);
    }
    PcxXYWH v{};
    if (w.Empty())
        return v;
    const std::int32_t cx = w.x + w.w / 2, cy = w.y + w.h / 2;
    const Axis x{static_cast<double>(w.w), bw, static_cast<double>(g.shown.w)};
    const Axis y{static_cast<double>(w.h), bh, static_cast<double>(g.shown.h)};
    // The region's full length along the frame's relatively shorter side.
    const bool fullWidth = bw / w.w >= bh / w.h;
    const Axis& along = fullWidth ? x : y;
    const Axis& across = fullWidth ? y : x;
    const double ratio = (across.placed / across.picture) / (along.placed / along.picture);
    std::int32_t extentAlong = Trunc(along.picture), extentAcross = Trunc(across.picture * ratio);
    if (Differs(along))
        extentAlong = Trunc(extentAlong * along.shown / along.placed);
    if (Differs(across))
        extentAcross = Trunc(extentAcross * across.shown / across.placed);
    int zoom = 0;
    if (LimitZoom(across.picture, extentAcross, zoom)) {
        const std::int32_t limited = ExtentAtZoom(across.picture, zoom);
        if (extentAcross != 0)
            extentAlong = Trunc(static_cast<double>(extentAlong) * limited / extentAcross);
        extentAcross = limited;
    }
    v.w = fullWidth ? extentAlong : extentAcross;
    v.h = fullWidth ? extentAcross : extentAlong;
    v.y = cy - v.h / 2;
    if (v.h + v.y > g.picture.cy)
        v.y = g.picture.cy - v.h;
    v.x = cx - v.w / 2;
    if (v.w + v.x > g.picture.cx)
        v.x = g.picture.cx - v.w;
    return v;
}

std::uint32_t FitPictureAfterChange(PCXDOC document, int area) {
    PictureGeometry g;
    if (const std::uint32_t code = ReadPictureGeometry(document, area, g))
        return code;
    int isJpeg = 0;
    IsPictureFrameImageAvailable(document, area, &isJpeg);
    const PcxXYWH v = ViewportAfterChange(g, isJpeg != 0 || g.shown.w == 0 || g.shown.h == 0);
    return static_cast<std::uint32_t>(PCX_SetPictureViewport(document, area, v.x, v.y, v.w, v.h));
}

std::uint32_t FitPictureToRegions(PCXDOC document, int area, const PcxRect* keepVisible, const PcxRect* show) {
    PictureGeometry g;
    if (const std::uint32_t code = ReadPictureGeometry(document, area, g))
        return code;
    const PcxXYWH v = ViewportForRegions(g, keepVisible, show);
    return static_cast<std::uint32_t>(PCX_SetPictureViewport(document, area, v.x, v.y, v.w, v.h));
}
