#pragma once
// Where an item dropped on a toolbar lands and which group it joins. The
// items are looked at as rows (or columns, in vertical orientation) as they
// lie now; the drop rectangle's centre picks the row and the neighbour, and
// a small nudge of an item on its own place moves it into or out of a group.
#include <windows.h>

#include <vector>

struct ToolSlot {
    RECT rect{};
    bool groupStart = false;
};

struct ToolInsertion {
    int reference = -1;    // the item the moving one goes before or after
    bool after = true;
    bool lastInRow = false;
};

// Finds the reference item for a drop (the moving item is among items).
ToolInsertion FindToolInsertion(const std::vector<ToolSlot>& items, const RECT& drop, bool horizontal);

// Places items[moving] for the drop: revises the group starts and moves it
// in the list. Returns the order of the old indexes after the move.
std::vector<int> PlaceToolItem(std::vector<ToolSlot>& items, int moving, const RECT& drop, bool horizontal, int groupGap);
