/*
 * Paints the border lines of a bar as thin filled rectangles and then takes the border widths off
 * the caller's rectangle. The dark lines come first and the 3-D highlights after them, so where
 * the two cross at a corner the highlight wins. Drawing uses both a copy of the rectangle and the
 * original, so the original may shrink only after the last line is painted.
 */
#include "uilib/bars/BarBorders.h"

#include "framework/FwDefs.h"
#include "framework/FwGdi.h"

namespace {

constexpr DWORD kBorder3d = 0x0080;

// ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour, so
// no brush is made or freed. The DC keeps the new background colour afterwards.
void Line(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    const RECT r{left, top, right, bottom};
    ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

}  // namespace

void DrawBarBorders(HDC dc, RECT& rect, DWORD style, const BarBorderColours& colours) {
    const bool threeD = (style & kBorder3d) != 0;
    const COLORREF dark = FwSysColors().b3DLook ? colours.dark : colours.frame;
    RECT r = rect;
    // With 3-D the dark lines at the right and bottom stand one pixel in,
    // the highlight taking the outer pixel.
    if (threeD) {
        // With rect.right at 100, r.right becomes 99: the dark line fills column 98 and the
        // highlight, drawn from rect itself, column 99.
        if (style & CBRS_BORDER_RIGHT)
            --r.right;
        if (style & CBRS_BORDER_BOTTOM)
            --r.bottom;
    }
    if (style & CBRS_BORDER_LEFT)
        Line(dc, r.left, r.top, r.left + 1, r.bottom, dark);
    if (style & CBRS_BORDER_TOP)
        Line(dc, r.left, r.top, r.right, r.top + 1, dark);
    if (style & CBRS_BORDER_RIGHT)
        Line(dc, r.right - 1, r.top, r.right, r.bottom, dark);
    if (style & CBRS_BORDER_BOTTOM)
        Line(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
    if (threeD) {
        // At the left and top the order is reversed: dark takes the outer pixel and the highlight
        // the one inside it.
        if (style & CBRS_BORDER_LEFT)
            Line(dc, r.left + 1, r.top, r.left + 2, r.bottom, colours.highlight);
        if (style & CBRS_BORDER_TOP)
            Line(dc, r.left, r.top + 1, r.right, r.top + 2, colours.highlight);
        if (style & CBRS_BORDER_RIGHT)
            Line(dc, rect.right - 1, rect.top, rect.right, rect.bottom, colours.highlight);
        if (style & CBRS_BORDER_BOTTOM)
            Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, colours.highlight);
    }
    // These widths come off each side named in style, with 3-D or without.
    const int cx = FwSysColors().cxBorder2, cy = FwSysColors().cyBorder2;
    if (style & CBRS_BORDER_LEFT)
        rect.left += cx;
    if (style & CBRS_BORDER_TOP)
        rect.top += cy;
    if (style & CBRS_BORDER_RIGHT)
        rect.right -= cx;
    if (style & CBRS_BORDER_BOTTOM)
        rect.bottom -= cy;
}
