/*
 * Walks the slots in order and gives each visible bar a rectangle, keeping a running position
 * along the row and a running offset across the rows. A null slot closes the row. The slot list
 * itself can grow, because wrapping inserts a row end, so callers have to take the list back
 * afterwards.
 */
#include "uilib/bars/DockLayout.h"

#include <algorithm>

SIZE LayOutDockBars(std::vector<DockSlot>& slots, const DockLayoutOptions& options) {
    const bool horz = options.horizontal;
    const LONG border = options.border;
    const LONG maxAlong = horz ? options.max.cx : options.max.cy;
    LONG along = -border, across = -border;
    LONG thickness = 0;  // of the current row
    LONG extentAlong = 0, extentAcross = 0;
    bool wrapped = false;
    // Closes the current row. A row without thickness adds nothing, so row ends that follow each
    // other, or rows of hidden bars, leave no gap.
    const auto endRow = [&] {
        if (thickness == 0)
            return;
        across += thickness - border;
        extentAlong = std::max(extentAlong, along);
        extentAcross = std::max(extentAcross, across);
        along = -border;
        thickness = 0;
    };
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].bar) {
            endRow();
            continue;
        }
        if (!slots[i].visible)
            continue;
        const LONG length = horz ? slots[i].size.cx : slots[i].size.cy;
        const LONG thick = horz ? slots[i].size.cy : slots[i].size.cx;
        const LONG current = horz ? slots[i].current.left : slots[i].current.top;
        LONG start = along;
        if (!options.floating && current > start)
            start = current;
        // With 500 pixels of room, no border and a bar 120 long standing at 450, start becomes
        // 380; if the bar before it ends at 400, start is 400 and the bar is cut off by the dock's
        // end.
        if (!options.floating && start + length > maxAlong)
            start = std::max(maxAlong - (length - border), along);
        if (wrapped) {
            wrapped = false;
            // The previous slot must be a bar: a bar that already opens a row would gain nothing
            // from another row end.
            start = -border;
        } else if (options.wrap && start >= maxAlong - border && i > 0 && slots[i - 1].bar) {
            // Out of sight: the bar opens a row of its own and comes round again.
            slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(i), DockSlot{});
            // The inserted row end now sits at i, so the next turn reaches the same bar again, and
            // this flag makes it start at the row's beginning whatever its current place.
            wrapped = true;
            endRow();
            continue;
        }
        // The reference is taken only here because the insertion above can move the slots in
        // memory.
        DockSlot& slot = slots[i];
        slot.place = horz ? RECT{start, across, start + length, across + thick}
                          : RECT{across, start, across + thick, start + length};
        slot.moved = !::EqualRect(&slot.place, &slot.current);
        along = start + length - border;
        thickness = std::max(thickness, thick);
    }
    endRow();
    return horz ? SIZE{extentAlong, extentAcross} : SIZE{extentAcross, extentAlong};
}
