/*
 * Draws the millimetre rulers along the top and left of the card view. PaintRulers derives one set
 * of tick and label steps from the zoom, so both rulers match, and then paints each band that has
 * room. RulerMarksFor picks the steps, keeping ticks and numbers from crowding at small scales.
 * PaintBand does the drawing for either direction and leaves the device context as it found it,
 * which lets the shared font be deleted afterwards.
 */
#include "layout/win/ViewRulers.h"

#include <algorithm>
#include <string>

namespace qn::pcx {
namespace {

constexpr std::int32_t kUnitsPerMillimetre = 100;
constexpr double kMinTickPixels = 3.0;
constexpr double kMinLabelPixels = 24.0;
constexpr int kShortTick = 3, kMiddleTick = 6;

// One band: along x (the horizontal ruler) or along y.
void PaintBand(HDC dc, const RECT& band, bool alongX, const PaintScale& scale, std::int32_t paperExtent,
               const RulerMarks& marks, HFONT font)
{
    FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
    const int from = alongX ? scale.X(0) : scale.Y(0);
    const int to = alongX ? scale.X(paperExtent) : scale.Y(paperExtent);
    // The paper's stretch of the ruler is white, like the paper.
    RECT paper = band;
    if (alongX) {
        // The paper may be scrolled partly or wholly out of the band. Clamping cuts it to the
        // visible part, and an empty result is not filled.
        paper.left = std::max<LONG>(band.left, from);
        paper.right = std::min<LONG>(band.right, to);
        paper.top += 2;
    } else {
        paper.top = std::max<LONG>(band.top, from);
        paper.bottom = std::min<LONG>(band.bottom, to);
        paper.left += 2;
    }
    if (paper.left < paper.right && paper.top < paper.bottom)
        FillRect(dc, &paper, GetSysColorBrush(COLOR_WINDOW));

    // The matching RestoreDC undoes the clipping, pen, font and colours in one step. The font has
    // to be out of the context before PaintRulers deletes it.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
    // The stock DC pen changes colour through SetDCPenColor, so no pen has to be created or
    // deleted.
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int edge = alongX ? band.bottom : band.right;  // ticks stand on the inner edge
    // Whole millimetres only: an extent of 14850 units gives 148, and the last half millimetre
    // gets no tick.
    const std::int32_t lastMm = paperExtent / kUnitsPerMillimetre;
    for (std::int32_t mm = 0; mm <= lastMm; mm += marks.tick) {
        const int at = alongX ? scale.X(mm * kUnitsPerMillimetre) : scale.Y(mm * kUnitsPerMillimetre);
        if (at < (alongX ? band.left : band.top) || at > (alongX ? band.right : band.bottom))
            continue;
        const bool labelled = mm % marks.label == 0;
        // A labelled tick crosses the whole band, leaving the number standing beside it.
        const int length = labelled                  ? (alongX ? band.bottom - band.top : band.right - band.left)
                           : mm % marks.longTick == 0 ? kMiddleTick
                                                      : kShortTick;
        if (alongX) {
            // LineTo leaves out its end point. With the edge at 20 and length 3, the line runs
            // from 19 towards 16 and colours 19, 18 and 17.
            MoveToEx(dc, at, edge - 1, nullptr);
            LineTo(dc, at, edge - 1 - length);
        } else {
            MoveToEx(dc, edge - 1, at, nullptr);
            LineTo(dc, edge - 1 - length, at);
        }
        // Zero gets its line but no number.
        if (labelled && mm > 0) {
            const std::wstring number = std::to_wstring(mm);
            if (alongX)
                TextOutW(dc, at + 2, band.top + 1, number.c_str(), static_cast<int>(number.size()));
            else
                TextOutW(dc, band.left + 1, at + 1, number.c_str(), static_cast<int>(number.size()));
        }
    }
    // The line between the ruler and the card.
    SetDCPenColor(dc, GetSysColor(COLOR_BTNSHADOW));
    if (alongX) {
        MoveToEx(dc, band.left, band.bottom - 1, nullptr);
        LineTo(dc, band.right, band.bottom - 1);
    } else {
        MoveToEx(dc, band.right - 1, band.top, nullptr);
        LineTo(dc, band.right - 1, band.bottom);
    }
    RestoreDC(dc, saved);
}

}  // namespace

RulerMarks RulerMarksFor(double pixelsPerMillimetre)
{
    static constexpr int kTicks[] = {1, 2, 5, 10, 20, 50, 100};
    static constexpr int kLabels[] = {10, 20, 50, 100, 200, 500};
    // Starts with the coarsest steps, which remain in force when the scale is too small for any
    // entry to pass.
    RulerMarks marks{kTicks[std::size(kTicks) - 1], 0, kLabels[std::size(kLabels) - 1]};
    for (int tick : kTicks) {
        // Takes the finest step whose ticks stand at least 3 pixels apart. At 1 pixel a
        // millimetre, 1 and 2 are too close, so the step is 5, the long tick 10 and the label 50.
        if (tick * pixelsPerMillimetre >= kMinTickPixels) {
            marks.tick = tick;
            break;
        }
    }
    marks.longTick = marks.tick == 1 ? 5 : marks.tick <= 5 ? 10 : marks.tick * 5;
    for (int label : kLabels) {
        // A label must also be a multiple of the tick, because PaintBand looks for labels only at
        // tick positions.
        if (label * pixelsPerMillimetre >= kMinLabelPixels && label % marks.tick == 0) {
            marks.label = label;
            break;
        }
    }
    // Keeps labels no denser than long ticks. At 0.14 pixels a millimetre the tick is 50 and the
    // label 200, but the long tick is 250, so the label becomes 250.
    marks.label = std::max(marks.label, marks.longTick);
    return marks;
}

void PaintRulers(HDC dc, const RECT& client, const RulerInsets& insets, const PaintScale& scale,
                 std::int32_t paperWidth, std::int32_t paperLength)
{
    if (insets.left <= 0 && insets.top <= 0)
        return;
    const RulerMarks marks = RulerMarksFor(scale.pixelsPerUnit * kUnitsPerMillimetre);
    LOGFONTW lf{};
    // A negative height asks for a character height of 9 pixels, without the internal leading.
    lf.lfHeight = -9;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, L"Tahoma");
    HFONT font = CreateFontIndirectW(&lf);
    if (insets.top > 0)
        PaintBand(dc, {client.left + insets.left, client.top, client.right, client.top + insets.top}, true, scale,
                  paperWidth, marks, font);
    if (insets.left > 0)
        PaintBand(dc, {client.left, client.top + insets.top, client.left + insets.left, client.bottom}, false, scale,
                  paperLength, marks, font);
    // Each band starts beyond the other ruler's inset, so the corner where they meet belongs to
    // neither and is filled here.
    if (insets.left > 0 && insets.top > 0) {
        const RECT corner{client.left, client.top, client.left + insets.left, client.top + insets.top};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    DeleteObject(font);
}

}  // namespace qn::pcx
