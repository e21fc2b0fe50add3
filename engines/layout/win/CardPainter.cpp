/*
 * Turns page-unit display lists into GDI calls through a PaintScale. PaintCard lays down the
 * paper, its background and the areas in a fixed order; PaintAreas runs twice, for the areas under
 * and over the background, and hands each area's list to PaintList, which paints it in layers.
 * Pictures from frames and from the page meet in BlitPicture, which stretches, tiles or blends the
 * pixels that the shared cache decoded. Clips and rotation change the DC, so the painting steps
 * save its state and restore it before the next item.
 */
#include "layout/win/CardPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/core/PageExtent.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/FrameBackdrop.h"
#include "layout/win/MaskCutout.h"
#include "layout/win/ObjectFramePainter.h"
#include "misc/core/Gradient.h"

namespace qn::pcx {
namespace {

// Areas of this type that also carry object storage go to the registered object frame painter,
// after their own display list.
constexpr std::int32_t kObjectAreaType = 8;

// Converts the four edges one by one instead of a corner and a size, so two boxes that share an
// edge on the page share it in pixels too.
RECT DeviceRect(const PaintScale& s, const PcxRect& r)
{
    return {s.X(r.left), s.Y(r.top), s.X(r.right), s.Y(r.bottom)};
}

// Saves the DC's state (clip, objects, transform) for the object's life.
class SavedDc {
public:
    // Restoring to the saved level also puts back the pens and brushes selected before it. That
    // happens at the end of the scope, so an object deleted earlier must be taken out of the DC by
    // hand.
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDc() { RestoreDC(dc_, saved_); }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// The point of a triangle or the tip of a balloon's tail.
POINT Along(const RECT& rc, std::int32_t side, std::int32_t position)
{
    // Sides are 0 left, 1 top, 2 right, 3 bottom; position 0, 1 or 2 is the start, middle or end
    // of that side. With left 10 and right 110, position 1 on the top gives x = 10 + 100 * 1 / 2 =
    // 60.
    const int at = std::clamp(position, 0, 2);
    const LONG x = rc.left + (rc.right - rc.left) * at / 2, y = rc.top + (rc.bottom - rc.top) * at / 2;
    switch (std::clamp(side, 0, 3)) {
    case 0: return {rc.left, y};
    case 2: return {rc.right, y};
    case 3: return {x, rc.bottom};
    default: return {x, rc.top};
    }
}

// Patterns count from 1, since PaintBox treats 0 as a solid fill; 6 and 7 share the diagonal
// cross, and values outside the range take the nearest end.
int HatchOf(std::int32_t pattern)
{
    static constexpr int kHatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL,
                                       HS_CROSS,      HS_DIAGCROSS, HS_DIAGCROSS};
    return kHatches[std::clamp(pattern, 1, 7) - 1];
}

// Returns a pen the caller must delete. Style 0 is solid, odd styles are dashed and other even
// ones dotted; the pen is geometric because cosmetic pens are one pixel wide. A width that rounds
// to zero still gives one pixel, and the mask clears the high byte, which GDI would read as a
// palette flag.
HPEN MakePen(const PaintScale& scale, std::int32_t width, std::uint32_t color, std::int32_t style)
{
    LOGBRUSH brush{BS_SOLID, color & 0xFFFFFF, 0};
    const DWORD dash = style == 0 ? PS_SOLID : (style % 2 ? PS_DASH : PS_DOT);
    const DWORD pixels = static_cast<DWORD>(std::max(1L, std::lround(scale.Length(width))));
    return ExtCreatePen(PS_GEOMETRIC | dash | PS_ENDCAP_FLAT | PS_JOIN_MITER, pixels, &brush, 0, nullptr);
}

}  // namespace

// The drawing calls between BeginPath and EndPath put nothing on the DC; they only record
// outlines. The caller must then stroke, fill or clip with the path, which uses it up.
void TraceShape(HDC dc, const RECT& rc, std::int32_t shape, std::int32_t corner, std::int32_t tailSide,
                std::int32_t tailPosition)
{
    const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
    BeginPath(dc);
    switch (shape) {
    case 1: {
        // The circle takes the shorter side as its diameter and sits in the middle: in a box of
        // 100 x 60 it is 60 across and starts 20 from the left.
        const LONG d = std::min(w, h);
        const LONG x = rc.left + (w - d) / 2, y = rc.top + (h - d) / 2;
        Ellipse(dc, x, y, x + d, y + d);
        break;
    }
    case 2:
        Ellipse(dc, rc.left, rc.top, rc.right, rc.bottom);
        break;
    case 3: {
        const POINT p[] = {{rc.left + w / 2, rc.top}, {rc.right, rc.top + h / 2}, {rc.left + w / 2, rc.bottom},
                           {rc.left, rc.top + h / 2}};
        Polygon(dc, p, 4);
        break;
    }
    case 4: {
        // The tip sits on the tail side and the base is the whole opposite side, so tail side 1
        // with position 1 is an upright triangle.
        const POINT tip = Along(rc, tailSide, tailPosition);
        POINT a{}, b{};
        switch (std::clamp(tailSide, 0, 3)) {
        case 0: a = {rc.right, rc.top}, b = {rc.right, rc.bottom}; break;
        case 2: a = {rc.left, rc.top}, b = {rc.left, rc.bottom}; break;
        case 3: a = {rc.left, rc.top}, b = {rc.right, rc.top}; break;
        default: a = {rc.left, rc.bottom}, b = {rc.right, rc.bottom}; break;
        }
        const POINT p[] = {tip, a, b};
        Polygon(dc, p, 3);
        break;
    }
    case 5: {
        // The body, with a tail pointing out of the side it is on.
        const LONG r = std::min(w, h) / 4;
        // RoundRect takes the width and height of the corner ellipse, so the corner's radius is
        // half of r.
        RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, r, r);
        const POINT base = Along(rc, tailSide, std::clamp(tailPosition, 0, 2) == 1 ? 1 : tailPosition);
        const bool across = tailSide == 0 || tailSide == 2;
        const LONG half = std::max<LONG>(1, (across ? h : w) / 10);
        const LONG reach = std::max<LONG>(2, std::min(w, h) / 3);
        POINT tip = base, p1 = base, p2 = base;
        // Keeps the root of the tail on its side even when the tip is at a corner. On a left side
        // 100 high, half is 10; position 0 puts the tip level with the top, while the root runs
        // from top to top + 20.
        const LONG inset = across ? std::clamp(base.y, rc.top + half, rc.bottom - half)
                                  : std::clamp(base.x, rc.left + half, rc.right - half);
        // The tip moves outward by reach and so lies outside rc, while the root starts one pixel
        // inside the edge to join the body. A clip to the plain rectangle would cut the tail off.
        switch (std::clamp(tailSide, 0, 3)) {
        case 0: tip.x -= reach, p1 = {rc.left + 1, inset - half}, p2 = {rc.left + 1, inset + half}; break;
        case 2: tip.x += reach, p1 = {rc.right - 1, inset - half}, p2 = {rc.right - 1, inset + half}; break;
        case 3: tip.y += reach, p1 = {inset - half, rc.bottom - 1}, p2 = {inset + half, rc.bottom - 1}; break;
        default: tip.y -= reach, p1 = {inset - half, rc.top + 1}, p2 = {inset + half, rc.top + 1}; break;
        }
        const POINT p[] = {p1, tip, p2};
        Polygon(dc, p, 3);
        break;
    }
    default:
        // Corner 1 rounds and corner 2 cuts the corners off, both in proportion to the shorter
        // side: a box of 80 x 40 gets r = 8 or c = 5. Other values, and shapes not listed above,
        // give a plain rectangle.
        if (corner == 1) {
            const LONG r = std::min(w, h) / 5;
            RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, r, r);
        } else if (corner == 2) {
            const LONG c = std::min(w, h) / 8;
            const POINT p[] = {{rc.left + c, rc.top},     {rc.right - c, rc.top},    {rc.right, rc.top + c},
                               {rc.right, rc.bottom - c}, {rc.right - c, rc.bottom}, {rc.left + c, rc.bottom},
                               {rc.left, rc.bottom - c},  {rc.left, rc.top + c}};
            Polygon(dc, p, 8);
        } else {
            Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
        }
        break;
    }
    EndPath(dc);
}

// The shape is intersected with the clip already set, so successive calls narrow it further.
// Nothing here undoes that: the caller must have saved the DC.
void ClipToShape(HDC dc, const PaintScale& scale, const ShapeClip& clip)
{
    if (clip.shape <= 0)
        return;
    TraceShape(dc, DeviceRect(scale, clip.rect), clip.shape, 0, clip.tailSide, clip.tailPosition);
    SelectClipPath(dc, RGN_AND);
}

CardPainter::CardPainter(std::u16string defaultFace) : glyphs_(std::move(defaultFace)) {}

// A box may have an outline, a fill or both. Its clip shape counts for the background role alone;
// boxes of other roles ignore it.
void CardPainter::PaintBox(HDC dc, const PaintScale& scale, const BoxItem& box)
{
    if (!box.filled && box.lineWidth <= 0)
        return;
    const SavedDc saved(dc);
    const RECT rc = DeviceRect(scale, box.rect);
    if (box.role == BoxRole::Background)
        ClipToShape(dc, scale, box.clip);
    HPEN pen = box.lineWidth > 0 ? MakePen(scale, box.lineWidth, box.lineColor, 0) : nullptr;
    HBRUSH brush = nullptr;
    if (box.filled)
        brush = box.pattern > 0 ? CreateHatchBrush(HatchOf(box.pattern), box.fillColor & 0xFFFFFF)
                                : CreateSolidBrush(box.fillColor & 0xFFFFFF);
    if (!pen && brush && box.shape == 0 && box.corner == 0) {
        // A plain filled rectangle covers its device rectangle exactly; a
        // filled path gives up its right and bottom pixel rows, which thins
        // narrow boxes (a barcode's bars) by a whole device pixel.
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        return;
    }
    SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
    SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    // Leaves the gaps between hatch lines unpainted, so what lies below shows through.
    SetBkMode(dc, TRANSPARENT);
    TraceShape(dc, rc, box.shape, box.corner, box.tailSide, box.tailPosition);
    // Stroking or filling consumes the path, so a box with both needs the combined call; a fill
    // after a separate stroke would find no path.
    if (pen && brush)
        StrokeAndFillPath(dc);
    else if (pen)
        StrokePath(dc);
    else
        FillPath(dc);
    // The saved state comes back after the deletes below, and GDI will not delete a pen or brush
    // that is still selected, so stock objects take their place first.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (pen)
        DeleteObject(pen);
    if (brush)
        DeleteObject(brush);
}

// Pens from MakePen have flat caps, so the line ends at its end points instead of reaching past
// them by half its width.
void CardPainter::PaintLine(HDC dc, const PaintScale& scale, const LineItem& line)
{
    HPEN pen = MakePen(scale, line.width, line.color, line.style);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, scale.X(line.x1), scale.Y(line.y1), nullptr);
    LineTo(dc, scale.X(line.x2), scale.Y(line.y2));
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The gradation is computed at the device size, one colour per pixel, so it is not stretched when
// it is copied. A place that rounds to no pixels is skipped.
void CardPainter::PaintGradient(HDC dc, const PaintScale& scale, const GradientItem& gradient)
{
    const RECT rc = DeviceRect(scale, gradient.rect);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0)
        return;
    const misc::GradientDesc desc = text::GradientDescOf(gradient);
    // The product is taken in size_t, as a large page at printer resolution can need more bytes
    // than an int holds.
    std::vector<std::uint8_t> pixels(misc::GradientRowBytes(w) * static_cast<std::size_t>(h));
    if (!misc::RenderGradient(w, h, desc, pixels.data()))
        return;
    const SavedDc saved(dc);
    ClipToShape(dc, scale, gradient.clip);
    const BITMAPINFO info = TopDownBitmapInfo(w, h, 24);
    StretchDIBits(dc, rc.left, rc.top, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// Finds the picture that the item's source names in the area, decodes it through the cache,
// narrows the clip step by step and leaves the pixels to BlitPicture. A missing area, picture or
// bitmap draws nothing.
void CardPainter::PaintImage(HDC dc, const PaintScale& scale, const ImageItem& image, const Area* area)
{
    if (!area)
        return;
    const Picture* picture = nullptr;
    switch (image.source) {
    case ImageSource::FramePicture: picture = area->PictureData().get(); break;
    case ImageSource::FrameBackground: picture = area->background.picture.get(); break;
    case ImageSource::LetterPaper: picture = area->letterPaper.picture.get(); break;
    case ImageSource::PhotoFrame: picture = area->photoFrame.frame.get(); break;
    }
    if (!picture)
        return;
    // Turns and mirrors belong to the frame's own picture; backgrounds, letter paper and photo
    // frames are decoded as stored.
    const bool turned = image.source == ImageSource::FramePicture;
    const DecodedPicture* pixels = pictures_.Get(*picture, turned ? image.rotation : 0, turned ? image.mirror : 0);
    if (!pixels || !pixels->bitmap)
        return;
    // Without a known picture size the viewport counts as the whole picture, so its width and
    // height map to the full pixel size. A frame picture can be shown in part and takes its real
    // size from the view.
    double naturalW = image.viewport[2], naturalH = image.viewport[3];
    if (image.source == ImageSource::FramePicture) {
        text::PictureView view;
        if (text::PictureViewOf(*area, view)) {
            naturalW = view.width;
            naturalH = view.height;
        }
    }
    if (naturalW <= 0 || naturalH <= 0)
        return;
    const SavedDc saved(dc);
    const RECT dest = DeviceRect(scale, image.dest);
    // The last row and column of tiles may reach past the place, as their number is rounded up;
    // this clip trims them.
    IntersectClipRect(dc, dest.left, dest.top, dest.right, dest.bottom);
    ClipToShape(dc, scale, image.clip);
    // Mode 1 cuts to the photo frame's mask inside the cutout rectangle; with no usable mask the
    // rectangle alone still holds. Mode 2 cuts to outlines collected into one path.
    if (image.cutout.mode == 1) {
        const RECT cut = DeviceRect(scale, image.cutout.rect);
        IntersectClipRect(dc, cut.left, cut.top, cut.right, cut.bottom);
        const Picture* mask = area->photoFrame.mask.get();
        if (const DecodedPicture* shape = mask ? pictures_.Get(*mask, 0, 0) : nullptr)
            ClipToMask(dc, *shape, cut);
    } else if (image.cutout.mode == 2 && !image.cutout.shapes.empty()) {
        BeginPath(dc);
        for (const OutlineShape& shape : image.cutout.shapes) {
            std::vector<POINT> p;
            // Points are stored flat as x, y, x, y; the bound i + 1 leaves out a last x that has
            // no y.
            for (std::size_t i = 0; i + 1 < shape.points.size(); i += 2)
                p.push_back({scale.X(shape.points[i]), scale.Y(shape.points[i + 1])});
            if (shape.kind == 197 && p.size() >= 2)
                Ellipse(dc, p[0].x, p[0].y, p[1].x, p[1].y);
            else if (shape.kind == 198 && p.size() >= 4) {
                MoveToEx(dc, p[0].x, p[0].y, nullptr);
                // After the starting point a Bezier takes points in threes, two controls and an
                // end. With 9 points, 8 / 3 * 3 = 6 are passed on and the last two are dropped.
                PolyBezierTo(dc, p.data() + 1, static_cast<DWORD>((p.size() - 1) / 3 * 3));
                CloseFigure(dc);
            } else if (p.size() >= 3)
                Polygon(dc, p.data(), static_cast<int>(p.size()));
        }
        EndPath(dc);
        SelectClipPath(dc, RGN_AND);
    }

    BlitPicture(dc, scale, image, *pixels, naturalW, naturalH);
}

// Copies through a memory DC, either as a grid of whole-picture tiles or as one viewport stretched
// over dest. It sets no clip for dest itself, so callers must do that before tiling.
void CardPainter::BlitPicture(HDC dc, const PaintScale& scale, const ImageItem& image, const DecodedPicture& picture,
                              double naturalWidth, double naturalHeight)
{
    const DecodedPicture* pixels = &picture;
    if (!pixels->bitmap || naturalWidth <= 0 || naturalHeight <= 0)
        return;
    // Pixels per picture unit: the viewport is in the shown picture's 0.01 mm.
    const double fx = pixels->width / naturalWidth, fy = pixels->height / naturalHeight;
    const RECT dest = DeviceRect(scale, image.dest);
    // The flattened copy is declared ahead of the source DC's use and lives until the function
    // ends, so its bitmap stays valid while selected.
    const bool flatten = forPrinter_ && pixels->hasAlpha;
    const DecodedPicture flat = flatten ? FlattenOntoWhite(*pixels) : DecodedPicture();
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, flatten ? flat.bitmap : pixels->bitmap);
    SetStretchBltMode(dc, HALFTONE);
    // HALFTONE stretching needs the brush origin set after the mode, or its dither pattern can be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    auto blit = [&](const RECT& to, int sx, int sy, int sw, int sh) {
        if (to.right <= to.left || to.bottom <= to.top || sw <= 0 || sh <= 0)
            return;
        if (flatten) {
            // The whole picture's place, of which the viewport lands on to.
            const double kx = double(to.right - to.left) / sw, ky = double(to.bottom - to.top) / sh;
            // The mask covers the whole picture, so it must be placed as if all of it were drawn.
            // With sx 50, sw 100 and a target 200 wide at 200, kx is 2; a picture 300 wide then
            // runs from 200 - 100 = 100 to 200 + 500 = 700.
            const RECT whole{to.left - static_cast<LONG>(std::lround(sx * kx)),
                             to.top - static_cast<LONG>(std::lround(sy * ky)),
                             to.left + static_cast<LONG>(std::lround((pixels->width - sx) * kx)),
                             to.top + static_cast<LONG>(std::lround((pixels->height - sy) * ky))};
            // The mask clip ends with this tile; kept on, it would be intersected with the next
            // tile's and leave nothing to draw.
            const SavedDc tile(dc);
            ClipToMask(dc, *pixels, whole);
            StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, sx, sy, sw, sh, SRCCOPY);
        } else if (pixels->hasAlpha) {
            // The constant alpha of 255 leaves blending to the pixels' own alpha, and AC_SRC_ALPHA
            // expects their colours already multiplied by it.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            GdiAlphaBlend(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, sx, sy, sw, sh, blend);
        } else {
            StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, sx, sy, sw, sh, SRCCOPY);
        }
    };
    if (image.tileWidth > 0 && image.tileHeight > 0) {
        const double tw = scale.Length(image.tileWidth), th = scale.Length(image.tileHeight);
        if (tw >= 1 && th >= 1) {
            // As many tiles as the card's own lengths hold: the place rounded
            // to whole pixels must not start one more (on the screen it showed
            // as a second letter-paper line beside the next one).
            const auto count = [](std::int64_t length, std::int32_t tile) {
                // Rounds up: a length of 10000 with tiles of 3000 gives 4, and 9000 gives 3. Page
                // units are used here, not pixels.
                return length <= 0 ? 0 : static_cast<int>((length + tile - 1) / tile);
            };
            const int across = count(std::int64_t{image.dest.right} - image.dest.left, image.tileWidth);
            const int down = count(std::int64_t{image.dest.bottom} - image.dest.top, image.tileHeight);
            for (int row = 0; row < down; ++row) {
                // Positions are computed from the start and not summed from rounded sizes, so
                // errors do not add up and neighbours meet. From 0 with tiles of 10.4 pixels, the
                // edges fall at 0, 10, 21 and 31.
                const double y = dest.top + row * th;
                for (int column = 0; column < across; ++column) {
                    const double x = dest.left + column * tw;
                    const RECT to{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)),
                                  static_cast<LONG>(std::lround(x + tw)), static_cast<LONG>(std::lround(y + th))};
                    blit(to, 0, 0, pixels->width, pixels->height);
                }
            }
        }
    } else {
        // Viewport entries are left, top, width and height in picture units. For a picture 10000
        // units and 400 pixels wide, fx is 0.04, so a viewport from 2500 with width 5000 takes 200
        // pixels from pixel 100.
        const int sx = std::clamp(static_cast<int>(std::lround(image.viewport[0] * fx)), 0, pixels->width);
        const int sy = std::clamp(static_cast<int>(std::lround(image.viewport[1] * fy)), 0, pixels->height);
        const int sw = std::clamp(static_cast<int>(std::lround(image.viewport[2] * fx)), 1, pixels->width - sx);
        const int sh = std::clamp(static_cast<int>(std::lround(image.viewport[3] * fy)), 1, pixels->height - sy);
        blit(dest, sx, sy, sw, sh);
    }
    // A bitmap can be selected into one DC at a time, so the cached one must be released here
    // before it can be painted again.
    SelectObject(source, old);
    DeleteDC(source);
}

// Wraps a bare picture in an image item, so that page backgrounds and the underlay share
// BlitPicture with frame pictures. Tile sizes of 0 mean stretched.
void CardPainter::PaintPicture(HDC dc, const PaintScale& scale, const Picture& picture, const PcxRect& rect,
                               std::int32_t tileWidth, std::int32_t tileHeight)
{
    ImageItem whole;
    whole.dest = rect;
    whole.tileWidth = tileWidth;
    whole.tileHeight = tileHeight;
    const DecodedPicture* pixels = pictures_.Get(picture, 0, 0);
    if (!pixels)
        return;
    // Takes the pixels as 96 to the inch, which is 2540 units of 0.01 mm: 192 pixels become 5080.
    // The same numbers go in as natural size, so the viewport spans the full picture.
    whole.viewport[2] = static_cast<std::int32_t>(std::lround(pixels->width * 2540.0 / 96.0));
    whole.viewport[3] = static_cast<std::int32_t>(std::lround(pixels->height * 2540.0 / 96.0));
    const SavedDc saved(dc);
    const RECT clip = DeviceRect(scale, rect);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    BlitPicture(dc, scale, whole, *pixels, whole.viewport[2], whole.viewport[3]);
}

// Corners 0 and 1 must be the ends of the fold, as the dotted line joins them. Both pens are one
// pixel wide at any scale, which CreatePen requires for a dotted style.
void CardPainter::PaintFlap(HDC dc, const PaintScale& scale, const FlapOutline& flap)
{
    POINT points[4];
    for (std::size_t i = 0; i < flap.corners.size(); ++i)
        points[i] = {scale.X(flap.corners[i].x), scale.Y(flap.corners[i].y)};
    const int saved = SaveDC(dc);
    HPEN outline = CreatePen(PS_SOLID, 1, RGB(96, 96, 96));
    SelectObject(dc, outline);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Polygon(dc, points, 4);
    // The fold: a dotted line where the flap meets the card.
    HPEN fold = CreatePen(PS_DOT, 1, RGB(128, 128, 128));
    SelectObject(dc, fold);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    LineTo(dc, points[1].x, points[1].y);
    // Restoring takes both pens out of the DC, so it has to come before they are deleted.
    RestoreDC(dc, saved);
    DeleteObject(fold);
    DeleteObject(outline);
}

void CardPainter::PaintUnderlay(HDC dc, const PaintScale& scale, const Document& document)
{
    const DocumentPictures& pictures = document.Pictures();
    if (!pictures.underlayVisible || !pictures.underlay)
        return;
    // The underlay shows the card itself, beside an opened flap.
    PaintPicture(dc, scale, *pictures.underlay, CardRectOnPage(document.Record()), 0, 0);
}

// Goes through the same lists several times, picking one role or source per pass, so the layer
// decides what covers what and list order counts within a pass. Ruled lines lie under pictures and
// text, the other lines over them.
void CardPainter::PaintList(HDC dc, const PaintScale& scale, const DisplayList& list, const Area* area,
                            bool withGuides)
{
    const SavedDc saved(dc);
    if (list.rotation % 360 != 0) {
        // GDI accepts a rotating world transform in the advanced graphics mode only.
        SetGraphicsMode(dc, GM_ADVANCED);
        const double a = list.rotation * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        const double px = scale.originX + list.pivotX * scale.pixelsPerUnit;
        const double py = scale.originY + list.pivotY * scale.pixelsPerUnit;
        // Turns counterclockwise on the screen, where y grows downward, and the last two terms
        // keep the pivot in place. At 90 degrees c is 0 and s is 1, so a point 10 to the right of
        // the pivot lands 10 above it.
        const XFORM turn{static_cast<FLOAT>(c), static_cast<FLOAT>(-s), static_cast<FLOAT>(s), static_cast<FLOAT>(c),
                         static_cast<FLOAT>(px - px * c - py * s), static_cast<FLOAT>(py + px * s - py * c)};
        ModifyWorldTransform(dc, &turn, MWT_RIGHTMULTIPLY);
    }
    // Backgrounds, the decoration (its fill is paper for the lines too), then
    // the letter paper, then the content in list order.
    for (const BoxItem& box : list.boxes) {
        if (box.role == BoxRole::Background)
            PaintBox(dc, scale, box);
    }
    for (const GradientItem& gradient : list.gradients)
        PaintGradient(dc, scale, gradient);
    for (const ImageItem& image : list.images) {
        if (image.source == ImageSource::FrameBackground)
            PaintImage(dc, scale, image, area);
    }
    // Decorations are painted in any case, guide boxes on request, both in list order.
    for (const BoxItem& box : list.boxes) {
        if (box.role == BoxRole::Decoration || (box.role == BoxRole::Guide && withGuides))
            PaintBox(dc, scale, box);
    }
    for (const ImageItem& image : list.images) {
        if (image.source == ImageSource::LetterPaper)
            PaintImage(dc, scale, image, area);
    }
    for (const LineItem& line : list.lines) {
        if (line.ruling)
            PaintLine(dc, scale, line);
    }
    for (const ImageItem& image : list.images) {
        if (image.source == ImageSource::FramePicture || image.source == ImageSource::PhotoFrame)
            PaintImage(dc, scale, image, area);
    }
    glyphs_.Paint(dc, scale, list.runs);
    for (const LineItem& line : list.lines) {
        if (!line.ruling)
            PaintLine(dc, scale, line);
    }
}

void CardPainter::PaintCard(HDC dc, const PaintScale& scale, const Document& document,
                            const std::vector<text::AreaDisplay>& areas, bool withAids)
{
    const PcxDocumentData& r = document.Record();
    // The card's paper, beside an envelope's opened flap: the flap is
    // paper, never coloured.
    const PcxRect card = CardRectOnPage(r);
    const RECT paper = DeviceRect(scale, card);
    // The gradation is prepared here but painted after the areas that lie under the background.
    // For other kinds the list stays empty and painting it does nothing.
    DisplayList backdrop;
    const PcxDocBackground& bg = r.documentBackground;
    // Every kind covers the printable area or the whole paper, as its size rule says.
    const PcxRect over = bg.sizeRule == 1 ? r.printRect : card;
    if (bg.kind == 2) {
        GradientItem g;
        g.rect = over;
        g.type = std::clamp(bg.gradType, 1, 5);
        g.angle = bg.gradAngle;
        g.centerX = bg.gradCenterX;
        g.centerY = bg.gradCenterY;
        // The start and end colours frame the extra stops at 0 and 100; the extra ones are skipped
        // when either array is missing.
        g.stops.push_back({0, bg.startColor});
        for (std::int32_t i = 0; i < bg.extraStopCount && bg.stopPositions && bg.stopColors; ++i)
            g.stops.push_back({bg.stopPositions[i], bg.stopColors[i]});
        g.stops.push_back({100, bg.endColor});
        backdrop.gradients.push_back(std::move(g));
    }
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (bg.kind == 1) {
        const RECT coloured = DeviceRect(scale, over);
        HBRUSH fill = CreateSolidBrush(bg.color & 0xFFFFFF);
        FillRect(dc, &coloured, fill);
        DeleteObject(fill);
    }
    // The underlay goes over the paper's colour, so a gradation or picture background painted
    // later can cover it.
    if (withAids)
        PaintUnderlay(dc, scale, document);
    // Frames put under the background lie on the paper, below its gradation or picture.
    PaintAreas(dc, scale, document, areas, withAids, true);
    PaintList(dc, scale, backdrop, nullptr);
    if ((bg.kind == 3 || bg.kind == 4) && document.Pictures().background) {
        // One picture stretched, or the picture repeated at its own size
        // times the pattern size.
        std::int32_t tileW = 0, tileH = 0;
        // Sizes left at 0 make PaintPicture stretch, which also happens when the pattern cannot be
        // decoded. A pattern size of 0 or less means 100 %, others are held to 10 to 400: 96
        // pixels at 50 % give tiles of 1270 units.
        if (!bg.singlePicture) {
            if (const DecodedPicture* p = pictures_.Get(*document.Pictures().background, 0, 0)) {
                const std::int32_t percent = bg.patternSize > 0 ? std::clamp(bg.patternSize, 10, 400) : 100;
                tileW = static_cast<std::int32_t>(std::lround(p->width * 2540.0 / 96.0 * percent / 100.0));
                tileH = static_cast<std::int32_t>(std::lround(p->height * 2540.0 / 96.0 * percent / 100.0));
            }
        }
        PaintPicture(dc, scale, *document.Pictures().background, over, tileW, tileH);
    }
    PaintAreas(dc, scale, document, areas, withAids, false);
}

// Called once for each value of behindBackground, so a listed area is painted in exactly one of
// the two passes. An index without an area counts as over the background and is drawn without
// pictures.
void CardPainter::PaintAreas(HDC dc, const PaintScale& scale, const Document& document,
                             const std::vector<text::AreaDisplay>& areas, bool withAids, bool behindBackground)
{
    for (const text::AreaDisplay& shown : areas) {
        const Area* area = document.AreaAt(shown.index);
        if ((area && area->behindBackground) != behindBackground)
            continue;
        if (shown.list)
            PaintList(dc, scale, *shown.list, area, withAids);
        // The object is drawn over the area's list and into the unturned rectangle, since
        // PaintList has already restored the DC. The save around the call keeps the painter's own
        // changes from reaching later areas.
        if (area && area->Live().areaType == kObjectAreaType && area->objectStorage && GetObjectFramePainter()) {
            const PcxRect& r = area->Live().rect;
            const RECT frame = {scale.X(r.left), scale.Y(r.top), scale.X(r.right), scale.Y(r.bottom)};
            const int saved = SaveDC(dc);
            GetObjectFramePainter()(dc, frame, *area->objectStorage);
            RestoreDC(dc, saved);
        }
    }
}

}  // namespace qn::pcx
