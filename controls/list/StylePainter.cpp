/*
 * Builds lines and patterns from filled rectangles: FillSolid does the actual drawing, and the
 * other functions cut their shapes into calls to it.
 */
#include "controls/list/StylePainter.h"

#include <algorithm>
#include <array>

namespace StylePainter {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    // Opaque text output with no characters fills the rectangle in the background colour, so no
    // brush has to be made.
    COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void DrawDashedLine(HDC dc, int x0, int x1, int top, int thickness, const DashList& dashes, COLORREF colour) {
    if (x1 <= x0 || thickness <= 0)
        return;
    if (dashes.empty()) {
        FillSolid(dc, {x0, top, x1, top + thickness}, colour);
        return;
    }
    int period = 0;
    for (int run : dashes)
        period += run;
    // A period of zero would never move x forward and the loop below would not end.
    if (period <= 0)
        return;
    size_t run = 0;
    int x = x0;
    while (x < x1) {
        // Runs at even indexes are drawn and odd ones are gaps. With dashes {3, 1} and thickness
        // 2, 6 pixels are drawn and 2 skipped; the last dash is cut off at x1.
        int width = dashes[run] * thickness;
        if (run % 2 == 0 && width > 0)
            FillSolid(dc, {x, top, std::min(x + width, x1), top + thickness}, colour);
        x += width;
        run = (run + 1) % dashes.size();
    }
}

void DrawLineStyle(HDC dc, int x0, int x1, int y, int thickness, const DashList& dashes, COLORREF colour) {
    DrawDashedLine(dc, x0, x1, y - thickness / 2, thickness, dashes, colour);
}

bool DrawRuledLine(HDC dc, int x0, int x1, int y, int number, COLORREF colour) {
    std::vector<RuledStroke> strokes = RuledLineStrokes(number);
    if (strokes.empty())
        return false;
    // Half the line's whole width goes above y, and each stroke's offset counts from that top.
    int top = y - RuledLineWidthCode(number) / 2;
    for (const RuledStroke& stroke : strokes) {
        // Dashes of ruled lines are in pixels whatever the stroke's height.
        for (int row = 0; row < stroke.thickness; ++row)
            DrawDashedLine(dc, x0, x1, top + stroke.offset + row, 1, stroke.dashes, colour);
    }
    return true;
}

bool FillShading(HDC dc, const RECT& rect, int number, COLORREF foreground, COLORREF background) {
    std::array<std::uint8_t, 8> rows{};
    if (!ShadingPattern(number, rows))
        return false;
    FillSolid(dc, rect, background);
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint8_t bits = rows[static_cast<size_t>(y - rect.top) % 8];
        int x = rect.left;
        while (x < rect.right) {
            int start = x;
            // Bit 7 is the leftmost pixel, and neighbouring set bits become one rectangle: a row
            // of 0xF0 fills the first 4 of every 8 pixels.
            while (x < rect.right && ((bits >> (7 - (x - rect.left) % 8)) & 1))
                ++x;
            if (x > start)
                FillSolid(dc, {start, y, x, y + 1}, foreground);
            while (x < rect.right && !((bits >> (7 - (x - rect.left) % 8)) & 1))
                ++x;
        }
    }
    return true;
}

}  // namespace StylePainter
