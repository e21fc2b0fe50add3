#pragma once
// CThumbnailGridSizer: the thumbnail size of a sample panel's grid (an
// index into the eight sizes), the + and - steps between sizes that change
// what the grid shows, and the rows and columns the grid gets for it, the
// current thumbnail kept selected and on the page. Shared by the sample panels.
#include "card/design/ThumbnailGrid.h"

class CQNImageList;

class CThumbnailGridSizer {
public:
    explicit CThumbnailGridSizer(int sizeIndex, ThumbnailGridRule rule = kCardSampleGridRule) : m_rule(rule) {
        SetSizeIndex(sizeIndex);
    }

    int SizeIndex() const { return m_sizeIndex; }
    void SetSizeIndex(int index);
    // Gives the grid (none: nothing) its rows and columns for the size.
    void LayOut(CQNImageList* grid) const;
    // Goes to the nearest size in the direction of step (+1 larger, -1
    // smaller) that changes the grid and lays it out; false when none does.
    bool Step(CQNImageList* grid, int step);
    // Whether "-" and "+" would change the grid.
    bool CanShrink(CQNImageList* grid) const;
    bool CanGrow(CQNImageList* grid) const;

private:
    bool WouldChange(CQNImageList& grid, int sizeIndex) const;

    ThumbnailGridRule m_rule;
    int m_sizeIndex = 0;
};
