#pragma once
// Paints display lists with GDI at any scale: backgrounds and gradations cut
// to their shapes, letter paper, decorations and boxes, pictures with their
// viewports, turns, mirrors, cutouts and photo frames, glyph runs and lines.
#include <windows.h>

#include <string>
#include <vector>

#include "layout/core/DisplayList.h"
#include "layout/core/Document.h"
#include "layout/core/FlapOutline.h"
#include "layout/text/TextLayout.h"
#include "layout/win/GlyphPainter.h"
#include "layout/win/PaintScale.h"
#include "layout/win/PictureCache.h"

namespace qn::pcx {

namespace text {
struct AreaDisplay;
}

class CardPainter {
public:
    explicit CardPainter(std::u16string defaultFace = std::u16string(text::kStandardJapaneseFace));

    // One area's list; its pictures come from area (null: no pictures).
    // Guide boxes are drawing aids, left out with withGuides false.
    void PaintList(HDC dc, const PaintScale& scale, const DisplayList& list, const Area* area, bool withGuides = true);
    // The paper (white, with its underlay when shown), the paper background
    // (a colour, a gradation or a picture) and every listed area, bottom
    // first; areas put under the background go between the paper's colour
    // and its gradation or picture. Without aids the card is drawn as printed: no underlay and no
    // guide boxes.
    void PaintCard(HDC dc, const PaintScale& scale, const Document& document,
                   const std::vector<text::AreaDisplay>& areas, bool withAids = false);

    // An envelope's open flap outside its card: white, outlined, with the
    // fold along the card's edge dotted. Only the screen shows it.
    void PaintFlap(HDC dc, const PaintScale& scale, const FlapOutline& flap);

    // For a printer: its driver may drop a picture it is asked to blend, so
    // pictures with alpha go out laid over white and cut to their opaque
    // pixels, letting what lies under the clear ones show.
    void SetForPrinter(bool forPrinter) { forPrinter_ = forPrinter; }

private:
    void PaintBox(HDC dc, const PaintScale& scale, const BoxItem& box);
    void PaintLine(HDC dc, const PaintScale& scale, const LineItem& line);
    void PaintGradient(HDC dc, const PaintScale& scale, const GradientItem& gradient);
    void PaintImage(HDC dc, const PaintScale& scale, const ImageItem& image, const Area* area);
    void PaintUnderlay(HDC dc, const PaintScale& scale, const Document& document);
    // The listed areas that lie under the background, or those over it.
    void PaintAreas(HDC dc, const PaintScale& scale, const Document& document,
                    const std::vector<text::AreaDisplay>& areas, bool withAids, bool behindBackground);
    // The pixels' viewport over the image's dest (the DC's clip as it stands).
    // naturalWidth and naturalHeight: the whole shown picture in page units.
    void BlitPicture(HDC dc, const PaintScale& scale, const ImageItem& image, const DecodedPicture& picture,
                     double naturalWidth, double naturalHeight);
    // A picture stretched over rect, or repeated from its top left at
    // tileWidth x tileHeight (page units) when those are positive.
    void PaintPicture(HDC dc, const PaintScale& scale, const Picture& picture, const PcxRect& rect,
                      std::int32_t tileWidth, std::int32_t tileHeight);

    GlyphPainter glyphs_;
    PictureCache pictures_;
    bool forPrinter_ = false;
};

// Traces a decoration shape (0 rectangle with its corner, 1 circle, 2 ellipse,
// 3 diamond, 4 triangle, 5 balloon) over the device rectangle as the DC's
// current path, for filling, stroking or clipping.
void TraceShape(HDC dc, const RECT& rc, std::int32_t shape, std::int32_t corner, std::int32_t tailSide,
                std::int32_t tailPosition);
// Restricts the DC's clip to the shape (nothing when shape is 0).
void ClipToShape(HDC dc, const PaintScale& scale, const ShapeClip& clip);

}  // namespace qn::pcx
