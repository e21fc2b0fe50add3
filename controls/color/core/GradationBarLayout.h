#pragma once
// The gradation bar's geometry and its stop lookups: a 23-pixel marker strip
// over the bar, positions 0..100 along the client width less 8 pixels a side,
// and the markers numbered 0 (start), 1..n (the stops in list order) and
// n + 1 (end).
#include "controls/color/core/CellGridLayout.h"
#include "controls/color/core/TransitionColorTable.h"

namespace qn::color {

struct GradationBarLayout {
    static constexpr int kStripHeight = 23;
    static constexpr int kTrackInset = 8;
    static constexpr int kMinWidth = 30, kMinHeight = 40;

    int width = 0, height = 0;  // the client area

    int TrackLeft() const { return kTrackInset; }
    int TrackWidth() const { return width - 2 * kTrackInset; }
    // The x of position p (0..100).
    int XOf(int p) const;
    // The position of a client point, -1 outside the client area.
    int PositionAt(int x, int y) const;
    GridRect Strip() const { return {0, 0, width, kStripHeight}; }
    GridRect Bar() const { return {0, kStripHeight, width, height}; }
    // The rectangle the gradient fills; its frame lies 3 pixels outside.
    GridRect Gradient() const;
    // A marker's box as accessibility reports it: 8 x 23 from x(p) - 4.
    GridRect MarkerBox(int p) const;
};

// Where the selected marker goes when the course changes under it (stops =
// the number of stops after the change), and whether the bar tells its
// owner (SelChange): an added stop or a copied course selects the last stop,
// removing all stops selects the start marker, a removed stop keeps the end
// marker selected and tells when the selection was at or after it.
struct SelectionStep {
    int selected = 0;
    bool notify = false;
};
SelectionStep SelectionAfterChange(ITransitionColorListener::Change change, std::intptr_t wParam, int selected,
                                   int stops);

// The 1-based stop a click at p picks: the first exactly at p, else the
// first within 1 of it; 0 for none.
int StopAtPosition(const CQxTransitionColorTable& table, int p);
// The position of marker m (0, a stop's position or 100); -1 outside 0..n+1.
int MarkerPosition(const CQxTransitionColorTable& table, int m);
// The marker beside m by position: right gives the stop with the smallest
// position above m's, else the end marker; left the stop with the largest
// below, else the start marker. -1 beyond the ends.
int MarkerBeside(const CQxTransitionColorTable& table, int m, bool right);

}  // namespace qn::color
