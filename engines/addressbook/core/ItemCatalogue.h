#pragma once
// The items of a book as callers see them: attributes by column position or
// item id, the column order and widths, user item names, mark lists and the
// document marks' counts. Values in records are not its business, except
// where a document mark's position moves.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "addressbook/core/ItemTable.h"
#include "addressbook/core/RecordStore.h"

namespace qn::adl {

using ItemValues = std::vector<std::pair<int, Value>>;  // item id (or key) -> value

class ItemCatalogue {
public:
    // A new book's catalogue.
    void reset();
    ItemTable& table() { return table_; }
    const ItemTable& table() const { return table_; }

    // The item a key names: table 1 by column position, 2 by item id; 0 none.
    int idOf(int table, int key) const;

    // The calls below answer 0 or a failure code; `changed` tells whether the
    // book differs afterwards.
    uint32_t attribute(int table, int key, int attr, Value& out) const;
    // One attribute of every item, keyed as the table asks.
    uint32_t row(int table, int attr, ItemValues& out) const;
    // Every attribute of one item.
    uint32_t column(int table, int key, ItemValues& out) const;
    // The state (shown) and width attributes; others are not writable here.
    uint32_t setAttribute(int id, int attr, const Value& value, bool& changed);
    bool editColumns(const std::vector<int>& ids);
    // One attribute of a new book's items; mode 3 leaves out what an export
    // never carries (send/receive, document marks, the update date).
    static uint32_t DefaultRow(int mode, int attr, ItemValues& out);

    // Items 112-118 carry names their user gives.
    const ItemDef* userItem(int item) const;
    ItemDef* userItem(int item);

    uint32_t setFixLeft(int item, bool& changed);
    // Width to the widest of the header and `contentUnits` (half-width units), 2..100.
    uint32_t fitWidth(int item, int contentUnits, bool& changed);
    uint32_t resetWidth(int item, bool& changed);
    // Half-width units of a text: half-width forms 1, the rest 2.
    static int HalfWidthUnits(const std::u16string& text);

    // Marks of kind-3 items: texts of positions 1..n.
    static std::u16string MarkText(const ItemDef& def, int position);
    // 1-based position of a mark text; 0 none.
    static int MarkPosition(const ItemDef& def, const std::u16string& text);

    // The document marks (front and back) each offer a number of positions.
    uint32_t setDocMarkCount(int item, int count);
    int docMarkCount(int item) const;
    // Records whose document mark lies in from..to.
    uint32_t countDocMarks(int item, int from, int to, const RecordStore& records, int& count) const;
    // Marks at `position` become `emptyPosition`; those after it up to `to`
    // move by delta.
    uint32_t slideDocMarks(int item, int position, int to, int delta, int emptyPosition, RecordStore& records) const;

private:
    const ItemDef* docMarkItem(int item) const;

    ItemTable table_;
    std::array<int, 2> docMarkCounts_{2, 2};
};

}  // namespace qn::adl
