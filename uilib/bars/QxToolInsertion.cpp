#include "uilib/bars/QxToolInsertion.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ToolRow {
    int across0 = 0, across1 = 0;  // extent across the rows
    int line = 0;                  // centre line (horizontal) or right edge (vertical)
    int first = 0, count = 0;
};

int AlongCentre(const RECT& r, bool horizontal) { return horizontal ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2; }
int AcrossCentre(const RECT& r, bool horizontal) { return horizontal ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2; }

std::vector<ToolRow> CollectRows(const std::vector<ToolSlot>& items, bool horizontal) {
    std::vector<ToolRow> rows;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const RECT& r = items[static_cast<size_t>(i)].rect;
        const int a0 = horizontal ? r.top : r.left, a1 = horizontal ? r.bottom : r.right;
        bool joins = false;
        if (!rows.empty())
            joins = horizontal ? (rows.back().line >= r.top && rows.back().line <= r.bottom) : r.left < rows.back().line;
        if (!joins) {
            rows.push_back({a0, a1, horizontal ? (r.top + r.bottom) / 2 : r.right, i, 0});
        } else {
            rows.back().across0 = std::min(rows.back().across0, a0);
            rows.back().across1 = std::max(rows.back().across1, a1);
        }
        ++rows.back().count;
    }
    return rows;
}

}  // namespace

ToolInsertion FindToolInsertion(const std::vector<ToolSlot>& items, const RECT& drop, bool horizontal) {
    ToolInsertion place;
    if (items.empty())
        return place;
    const int across = AcrossCentre(drop, horizontal), along = AlongCentre(drop, horizontal);
    const std::vector<ToolRow> rows = CollectRows(items, horizontal);
    const auto row = std::find_if(rows.begin(), rows.end(), [across](const ToolRow& r) { return r.across1 >= across; });
    if (row == rows.end()) {
        place.reference = static_cast<int>(items.size()) - 1;
        place.after = true;
        place.lastInRow = true;
        return place;
    }
    for (int i = row->first; i < row->first + row->count; ++i) {
        const RECT& r = items[static_cast<size_t>(i)].rect;
        if ((horizontal ? r.right : r.bottom) >= along) {
            place.reference = i;
            place.after = along >= AlongCentre(r, horizontal);
            place.lastInRow = place.after && i == row->first + row->count - 1;
            return place;
        }
    }
    place.reference = row->first + row->count - 1;
    place.after = true;
    place.lastInRow = true;
    return place;
}

std::vector<int> PlaceToolItem(std::vector<ToolSlot>& items, int moving, const RECT& drop, bool horizontal, int groupGap) {
    std::vector<int> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    if (moving < 0 || moving >= static_cast<int>(items.size()))
        return order;
    const ToolInsertion place = FindToolInsertion(items, drop, horizontal);
    const int count = static_cast<int>(items.size());
    ToolSlot& item = items[static_cast<size_t>(moving)];
    ToolSlot* next = moving + 1 < count ? &items[static_cast<size_t>(moving + 1)] : nullptr;
    const int nudge = std::min(3, groupGap), jump = groupGap < 6 ? 5 : groupGap;

    if (place.reference == moving) {
        const RECT& old = item.rect;
        int d = AlongCentre(drop, horizontal) - AlongCentre(old, horizontal);
        // At the leading edge the pull across the bar counts when it is the bigger one.
        if ((horizontal ? old.left : old.top) == 0) {
            const int across = AcrossCentre(drop, horizontal) - AcrossCentre(old, horizontal);
            if (std::abs(across) > std::abs(d))
                d = across;
        }
        if (d >= nudge) {
            if (d > jump && !place.lastInRow && next && next->groupStart)
                next->groupStart = false;
            else
                item.groupStart = true;
        } else if (d <= -nudge) {
            if (-d > jump && item.groupStart)
                item.groupStart = false;
            else if (next)
                next->groupStart = true;
        }
        return order;
    }
    if (place.reference == moving + 1) {
        if (next->groupStart)
            next->groupStart = false;
        else
            item.groupStart = true;
    } else if (place.reference == moving - 1) {
        if (item.groupStart)
            item.groupStart = false;
        else if (next)
            next->groupStart = true;
    } else {
        if (item.groupStart && next)
            next->groupStart = true;
        ToolSlot& reference = items[static_cast<size_t>(place.reference)];
        if (place.after) {
            item.groupStart = false;
        } else {
            item.groupStart = reference.groupStart;
            reference.groupStart = false;
        }
    }
    // Take it out and put it back beside the reference.
    const ToolSlot moved = item;
    items.erase(items.begin() + moving);
    order.erase(order.begin() + moving);
    int at = place.reference > moving ? place.reference - 1 : place.reference;
    if (place.after)
        ++at;
    items.insert(items.begin() + at, moved);
    order.insert(order.begin() + at, moving);
    return order;
}
