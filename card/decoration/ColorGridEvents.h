#pragma once
// The colour grids' events for a plain dialog page: attached to the page's
// window, it hands each colour chosen in a grid ("QNColorSelect10") to a
// callback, and tells a double click (a choice that closes the dialog).
#include <windows.h>

#include <functional>

#include "controls/color/ControlEvents.h"

class CColorGridEvents : public CControlEvents {
public:
    // id of the grid, its colour, and whether it was a double click.
    using Handler = std::function<void(int id, long colour, bool chosen)>;
    explicit CColorGridEvents(Handler handler);
};

class CQNColorSelect;
// The colour grid of a dialog item, or null.
CQNColorSelect* ColorGridOf(HWND dialog, int id);
// Sixteen cells a row and as many rows as the grid's height holds, scrolled
// up and down, with the colour selected when the grid has it.
void LayOutColorGrid(CQNColorSelect& grid, long colour);
// The same after the grid's size changed, its current colour kept.
void RelayOutColorGrid(HWND dialog, int id);
