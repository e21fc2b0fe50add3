#pragma once
// One address record: item values, addressee tab, groups, send/receive cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

// Send/receive data of one kind slot and year.
struct MimaiCell {
    int slot = 0;
    int32_t year = 0;
    int send = 0;
    int receive = 0;
    std::u16string comment;
    bool empty() const { return send == 0 && receive == 0 && comment.empty(); }
    friend bool operator==(const MimaiCell&, const MimaiCell&) = default;
};

struct Record {
    int32_t rid = 0;
    int64_t seq = 0;  // registration order
    int tab = kFirstTab;
    Date updated;
    bool selected = false;
    std::vector<std::pair<int, Value>> items;  // sorted by item id; no empty values
    std::vector<int> groups;  // stable group ids
    std::vector<MimaiCell> mimai;  // sorted by (slot, year)

    const Value* item(int id) const
    {
        auto it = std::lower_bound(items.begin(), items.end(), id,
                                   [](const auto& p, int key) { return p.first < key; });
        return it != items.end() && it->first == id ? &it->second : nullptr;
    }
    // The same, tried first at slot, the place the item held in the record
    // looked at before (the records of a book mostly hold the same items):
    // one read where the search reads several lines of the items. Leaves
    // slot at the item's place when found.
    const Value* item(int id, std::size_t& slot) const
    {
        if (slot < items.size() && items[slot].first == id) return &items[slot].second;
        auto it = std::lower_bound(items.begin(), items.end(), id,
                                   [](const auto& p, int key) { return p.first < key; });
        if (it == items.end() || it->first != id) return nullptr;
        slot = static_cast<std::size_t>(it - items.begin());
        return &it->second;
    }
    // Stores a value; an empty value removes the item.
    void setItem(int id, Value v)
    {
        auto it = std::lower_bound(items.begin(), items.end(), id,
                                   [](const auto& p, int key) { return p.first < key; });
        const bool found = it != items.end() && it->first == id;
        if (v.isEmpty()) {
            if (found) items.erase(it);
        } else if (found) {
            it->second = std::move(v);
        } else {
            items.insert(it, {id, std::move(v)});
        }
    }
    // Stores many values in one pass over the items, as setItem one after
    // another would: values sorted by id, one per id. Inserting each in turn
    // moves every later item once per value.
    void setItems(std::vector<std::pair<int, Value>>&& values)
    {
        const size_t n = items.size();
        items.resize(n + values.size());
        // Merge from the back into the room made at the end; a value
        // replacing an item leaves one slot free, closed up below.
        size_t i = n, j = values.size(), k = items.size();
        while (j > 0) {
            if (i > 0 && items[i - 1].first > values[j - 1].first) {
                items[--k] = std::move(items[--i]);
            } else {
                if (i > 0 && items[i - 1].first == values[j - 1].first) --i;
                items[--k] = std::move(values[--j]);
            }
        }
        if (k > i) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(k));
        std::erase_if(items, [](const auto& p) { return p.second.isEmpty(); });
    }
    const MimaiCell* cell(int slot, int32_t year) const
    {
        for (const MimaiCell& c : mimai)
            if (c.slot == slot && c.year == year) return &c;
        return nullptr;
    }
    // Stores a cell; an empty cell is dropped.
    void setCell(const MimaiCell& cell)
    {
        auto it = std::find_if(mimai.begin(), mimai.end(),
                               [&](const MimaiCell& c) { return c.slot == cell.slot && c.year == cell.year; });
        if (it != mimai.end()) mimai.erase(it);
        if (cell.empty()) return;
        auto at = std::find_if(mimai.begin(), mimai.end(), [&](const MimaiCell& c) {
            return c.slot > cell.slot || (c.slot == cell.slot && c.year > cell.year);
        });
        mimai.insert(at, cell);
    }
};

}  // namespace qn::adl
