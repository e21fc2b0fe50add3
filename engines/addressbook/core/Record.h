#pragma once
// One address record: item values, addressee tab, groups, send/receive cells.
#include <algorithm>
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
