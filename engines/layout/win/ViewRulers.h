#pragma once
// The rulers of the card view: a band along the top (horizontal ruler) and
// one down the left (vertical ruler), marked in millimetres from the paper's
// top left corner at the view's zoom and scroll position.
#include <windows.h>

#include <cstdint>

#include "layout/win/PaintScale.h"

namespace qn::pcx {

// The thickness of a ruler band in pixels.
inline constexpr int kRulerPixels = 18;

// How a ruler is marked at a scale: a tick every `tick` millimetres, a long
// tick every `longTick`, a number every `label`. Ticks closer than a few
// pixels are thinned out, so that the marks stay readable at every zoom.
struct RulerMarks {
    int tick;
    int longTick;
    int label;
};
RulerMarks RulerMarksFor(double pixelsPerMillimetre);

// The room the rulers take from the view's client area.
struct RulerInsets {
    int left = 0;  // the vertical ruler
    int top = 0;   // the horizontal ruler
};

// Paints the shown rulers over the client area: the bands, their ticks and
// numbers for the paper of width × length (page units), and the corner.
void PaintRulers(HDC dc, const RECT& client, const RulerInsets& insets, const PaintScale& scale,
                 std::int32_t paperWidth, std::int32_t paperLength);

}  // namespace qn::pcx
