#pragma once
// Placing the bars of one dock bar in rows: pure geometry, shared by the dock
// bar and its tests. Positions are in the dock bar's client coordinates.
#include <windows.h>

#include <vector>

struct DockSlot {
    const void* bar = nullptr;  // null: the end of a row
    bool visible = true;
    SIZE size{};     // the bar's size for the way it is docked
    RECT current{};  // where the bar is now
    RECT place{};    // out: where it goes
    bool moved = false;  // out: place differs from current
};

struct DockLayoutOptions {
    SIZE max{};               // the room along the dock (and across it)
    bool horizontal = true;   // rows run left to right (top and bottom docks)
    bool floating = false;    // a floating frame's dock: bars keep no places of their own
    bool wrap = true;         // a bar that would start past the dock's end opens a row
    int border = 0;           // bars overlap their neighbours by this much
};

// Places the visible bars row by row. A bar that stands further along its
// row than the bars before it keeps its place; one that runs past the end is
// moved back, but not over the bar before it. With wrap set, a bar left
// wholly past the end starts a new row (a row end is inserted into slots).
// Returns the extent of the rows: along the dock in cx for horizontal docks.
SIZE LayOutDockBars(std::vector<DockSlot>& slots, const DockLayoutOptions& options);
