/*
 * Converts between gradation positions and bar pixels, and works out which marker a click, a step
 * sideways or a change of the course selects. The geometry depends only on the client size, and
 * the lookups read the stop table without changing it.
 */
#include "controls/color/core/GradationBarLayout.h"

#include <algorithm>
#include <cstdlib>

namespace qn::color {

int GradationBarLayout::XOf(int p) const
{
    // A width of 216 leaves a track of 200, so position 50 lies at 8 + 100 = 108.
    return TrackLeft() + static_cast<int>(TrackWidth() * p * 0.01);
}

int GradationBarLayout::PositionAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height || TrackWidth() <= 0)
        return -1;
    // Points in the side margins are still inside the client area and clamp to 0 or 100.
    const int p = static_cast<int>(0.5 + 100.0 * (x - TrackLeft()) / TrackWidth());
    return std::clamp(p, 0, 100);
}

GridRect GradationBarLayout::Gradient() const
{
    const GridRect bar = Bar();
    return {bar.left + 11, bar.top + 7, bar.right - 11, bar.bottom - 7};
}

GridRect GradationBarLayout::MarkerBox(int p) const
{
    const int x = XOf(p);
    return {x - 4, 0, x + 4, kStripHeight};
}

SelectionStep SelectionAfterChange(ITransitionColorListener::Change change, std::intptr_t wParam, int selected,
                                   int stops)
{
    using Change = ITransitionColorListener::Change;
    switch (change) {
    case Change::kAddColor:
    case Change::kCopy: return {stops, true};
    case Change::kRemoveColor: {
        // The end marker's number drops with the stop count: with three stops it is 4, and after a
        // removal stops is 2, so 4 becomes 3.
        const int now = selected == stops + 2 ? stops + 1 : selected;
        return {now, now >= wParam};
    }
    case Change::kRemoveAll: return {0, selected != 0};
    default: return {selected, false};
    }
}

int StopAtPosition(const CQxTransitionColorTable& table, int p)
{
    for (int i = 1; i <= table.GetCount(); ++i)
        if (table.GetAt(i)->GetPosition() == p)
            return i;
    // A second pass, so an exact match later in the list beats a near one earlier.
    for (int i = 1; i <= table.GetCount(); ++i)
        if (std::abs(table.GetAt(i)->GetPosition() - p) <= 1)
            return i;
    return 0;
}

int MarkerPosition(const CQxTransitionColorTable& table, int m)
{
    const int n = table.GetCount();
    if (m < 0 || m > n + 1)
        return -1;
    return m == 0 ? 0 : m == n + 1 ? 100 : table.GetAt(m)->GetPosition();
}

int MarkerBeside(const CQxTransitionColorTable& table, int m, bool right)
{
    const int n = table.GetCount();
    const int p = MarkerPosition(table, m);
    if (p < 0 || (right && m == n + 1) || (!right && m == 0))
        return -1;
    int best = right ? n + 1 : 0;
    for (int i = 1; i <= n; ++i) {
        const int q = table.GetAt(i)->GetPosition();
        const int bestPosition = MarkerPosition(table, best);
        // The strict comparisons skip stops at m's own position and let the first of several equal
        // ones win. With stops at 30, 70 and 50, going right from marker 1 gives marker 3.
        if (right ? q > p && q < bestPosition : q < p && q > bestPosition)
            best = i;
    }
    return best;
}

}  // namespace qn::color
