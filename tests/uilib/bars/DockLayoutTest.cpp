// The rows of a dock bar: bars keep the place they were dropped at, are moved
// back from the frame's edge, and a bar pushed wholly out of sight wraps to
// a row of its own only when the dock wraps.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "uilib/bars/DockLayout.h"

namespace {

// One bar of a case: its size, where it stands now, shown or not; a
// zero-sized entry is a row end.
struct Bar {
    // A width of 0 alone marks the row end; SlotsOf does not look at the height.
    SIZE size;
    // Becomes the left edge in a horizontal dock and the top edge in a side dock.
    LONG at = 0;  // along the dock
    bool visible = true;
};

struct DockCase {
    const char* what;
    bool horizontal, floating, wrap;
    std::vector<Bar> bars;
    // A hidden bar needs an entry too, because the index counts it, but its rectangle is not
    // compared.
    std::vector<RECT> places;  // per bar, row ends left out
    SIZE extent;
    size_t rowEnds;            // in the slots afterwards
};

// The addresses serve as the bars' identities; the values are not used. SlotsOf indexes this by
// position in the case, row ends included, so a case may have at most 8 entries.
const int kTags[8] = {};

std::vector<DockSlot> SlotsOf(const DockCase& c) {
    std::vector<DockSlot> slots;
    for (size_t i = 0; i < c.bars.size(); ++i) {
        const Bar& bar = c.bars[i];
        DockSlot slot;
        // A row end stays a default-made slot, which the test below recognises by its null bar.
        if (bar.size.cx) {
            slot.bar = &kTags[i];
            slot.size = bar.size;
            slot.visible = bar.visible;
            // A horizontal bar of 100 x 30 at 320 stands at {320, 0, 420, 30}; a side bar of 28 x
            // 100 at 250 stands at {0, 250, 28, 350}.
            slot.current = c.horizontal ? RECT{bar.at, 0, bar.at + bar.size.cx, bar.size.cy}
                                        : RECT{0, bar.at, bar.size.cx, bar.at + bar.size.cy};
        }
        slots.push_back(slot);
    }
    return slots;
}

// Horizontal cases have 500 pixels of length. A 150 wide bar dropped at 420 would end at 570, so
// it moves back to 350; after a 400 wide bar it stops at 400 and sticks out to 550. With wrapping,
// a bar that would start at 500 opens a new row, while one starting at 450 stays.
const DockCase kCases[] = {
    {"side by side", true, false, false, {{{200, 30}}, {{100, 26}}}, {{0, 0, 200, 30}, {200, 0, 300, 26}}, {300, 30}, 0},
    {"a bar dropped further along keeps its place",
     true, false, false, {{{200, 30}}, {{100, 30}, 320}}, {{0, 0, 200, 30}, {320, 0, 420, 30}}, {420, 30}, 0},
    {"a bar dropped over its neighbour goes after it",
     true, false, false, {{{200, 30}}, {{100, 30}, 150}}, {{0, 0, 200, 30}, {200, 0, 300, 30}}, {300, 30}, 0},
    {"a bar past the edge moves back", true, false, false, {{{200, 30}}, {{150, 30}, 420}},
     {{0, 0, 200, 30}, {350, 0, 500, 30}}, {500, 30}, 0},
    {"but not over the bar before it", true, false, false, {{{400, 30}}, {{150, 30}, 420}},
     {{0, 0, 400, 30}, {400, 0, 550, 30}}, {550, 30}, 0},
    {"a full-width bar's neighbour stays out of sight without wrapping",
     true, false, false, {{{500, 38}}, {{120, 26}}}, {{0, 0, 500, 38}, {500, 0, 620, 26}}, {620, 38}, 0},
    {"and opens a row of its own with wrapping",
     true, false, true, {{{500, 38}}, {{120, 26}}}, {{0, 0, 500, 38}, {0, 38, 120, 64}}, {500, 64}, 1},
    {"a bar only partly past the edge never wraps", true, false, true, {{{300, 30}}, {{150, 30}}, {{150, 30}}},
     {{0, 0, 300, 30}, {300, 0, 450, 30}, {450, 0, 600, 30}}, {600, 30}, 0},
    {"row ends stack rows", true, false, false, {{{200, 30}}, {}, {{100, 24}, 50}},
     {{0, 0, 200, 30}, {50, 30, 150, 54}}, {200, 54}, 1},
    {"hidden bars take no room", true, false, false, {{{200, 30}, 0, false}, {{100, 24}}},
     {{0, 0, 0, 0}, {0, 0, 100, 24}}, {100, 24}, 0},
    {"a floating dock ignores where bars stood", true, true, false, {{{200, 30}}, {{100, 30}, 320}},
     {{0, 0, 200, 30}, {200, 0, 300, 30}}, {300, 30}, 0},
    {"a side dock runs down", false, false, false, {{{30, 200}}, {{28, 100}, 250}},
     {{0, 0, 30, 200}, {0, 250, 28, 350}}, {30, 350}, 0},
    {"a side dock wraps into columns", false, false, true, {{{30, 400}}, {{28, 100}}},
     {{0, 0, 30, 400}, {30, 0, 58, 100}}, {58, 400}, 1},
};

TEST(DockLayout, BarsTakeTheirPlacesInRows) {
    for (const DockCase& c : kCases) {
        std::vector<DockSlot> slots = SlotsOf(c);
        DockLayoutOptions options;
        // The 400 of height lets the 400 long bar of the last case fill its column exactly, so the
        // next bar would start out of sight and wraps.
        options.max = c.horizontal ? SIZE{500, 300} : SIZE{500, 400};
        options.horizontal = c.horizontal;
        options.floating = c.floating;
        options.wrap = c.wrap;
        // Works on the slots in place: it fills in their places and may add row ends, so the loop
        // below walks the changed vector and not the case's own list.
        const SIZE extent = LayOutDockBars(slots, options);
        EXPECT_EQ(extent.cx, c.extent.cx) << c.what;
        EXPECT_EQ(extent.cy, c.extent.cy) << c.what;
        size_t rowEnds = 0, bar = 0;  // bar: the how-manieth bar, row ends not counted
        for (const DockSlot& slot : slots) {
            if (!slot.bar) {
                ++rowEnds;
                continue;
            }
            // Stops the test before the index runs past the expected places.
            ASSERT_LT(bar, c.places.size()) << c.what;
            if (slot.visible) {
                const RECT& want = c.places[bar];
                EXPECT_TRUE(::EqualRect(&slot.place, &want))
                    << c.what << ": bar " << bar << " at " << slot.place.left << "," << slot.place.top << "-"
                    << slot.place.right << "," << slot.place.bottom;
            }
            ++bar;
        }
        // In the wrapping cases the input has no row end, so the one counted here was added by the
        // layout.
        EXPECT_EQ(rowEnds, c.rowEnds) << c.what;
    }
}

// Both bars claim to stand at 0. The first belongs there, the second has to go to 200, so just the
// second is marked.
TEST(DockLayout, OnlyBarsThatMoveAreMarked) {
    std::vector<DockSlot> slots(2);
    slots[0].bar = &kTags[0];
    slots[0].size = {200, 30};
    slots[0].current = {0, 0, 200, 30};
    slots[1].bar = &kTags[1];
    slots[1].size = {100, 30};
    slots[1].current = {0, 0, 100, 30};
    DockLayoutOptions options;
    options.max = {500, 300};
    LayOutDockBars(slots, options);
    EXPECT_FALSE(slots[0].moved);
    EXPECT_TRUE(slots[1].moved);
    // A second pass finds everything in place.
    slots[1].current = slots[1].place;
    // The mark from the first pass is still set in the slot, so this also shows that a pass clears
    // it.
    LayOutDockBars(slots, options);
    EXPECT_FALSE(slots[1].moved);
}

}  // namespace
