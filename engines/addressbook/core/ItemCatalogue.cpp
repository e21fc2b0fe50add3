/*
 * Answers callers' questions about a book's items and carries out their edits on top of one
 * ItemTable. Reads turn a table number and key into an item id and fetch attribute values from the
 * table; edits check their arguments first, then change the definition and report whether anything
 * differs. Records enter the picture for document marks alone, whose stored texts are translated
 * to 1-based positions and back through the item's mark list. reset() has to run before the
 * catalogue holds a new book's items, since a default-constructed table is empty.
 */
#include "addressbook/core/ItemCatalogue.h"

#include <algorithm>

namespace qn::adl {

namespace {


}  // namespace

void ItemCatalogue::reset()
{
    table_ = ItemTable::Default();
    docMarkCounts_ = {2, 2};
}

int ItemCatalogue::idOf(int table, int key) const
{
    // A table 2 key is passed through unchecked, so callers still need table_.find() to learn
    // whether the item exists.
    return table == 1 ? table_.itemAt(key) : table == 2 ? key : 0;
}

uint32_t ItemCatalogue::attribute(int table, int key, int attr, Value& out) const
{
    Value v;
    if (!table_.attribute(idOf(table, key), attr, v)) return kErrGeneral;
    out = std::move(v);
    return 0;
}

uint32_t ItemCatalogue::row(int table, int attr, ItemValues& out) const
{
    if (table != 1 && table != 2) return kErrGeneral;
    // Collected in a local list so that a failure halfway leaves the caller's out as it was.
    ItemValues row;
    std::vector<int> ids = table_.columns();
    // Table 1 keys are column positions and keep the column order; table 2 keys are ids and come
    // in ascending order.
    if (table == 2) std::sort(ids.begin(), ids.end());
    for (size_t i = 0; i < ids.size(); ++i) {
        Value v;
        if (!table_.attribute(ids[i], attr, v)) return kErrGeneral;
        row.emplace_back(table == 1 ? static_cast<int>(i) + 1 : ids[i], std::move(v));
    }
    out = std::move(row);
    return 0;
}

uint32_t ItemCatalogue::column(int table, int key, ItemValues& out) const
{
    const int id = idOf(table, key);
    if (!table_.find(id)) return kErrGeneral;
    static constexpr int kAttrs[] = {kAttrId,          kAttrKind,  kAttrRole,  kAttrTab,          kAttrList,
                                     kAttrIme,         kAttrMaxLength, kAttrReadOnly, kAttrKeepsBreaks,
                                     kAttrState,       kAttrWidth, kAttrDefaultWidth, kAttrName, kAttrExport};
    out.clear();
    for (int attr : kAttrs) {
        Value v;
        // The result can be ignored: the item was found above, and ItemTable::attribute handles
        // all the numbers in kAttrs.
        table_.attribute(id, attr, v);
        out.emplace_back(attr, std::move(v));
    }
    return 0;
}

uint32_t ItemCatalogue::setAttribute(int id, int attr, const Value& value, bool& changed)
{
    changed = false;
    ItemDef* def = table_.find(id);
    if (!def) return kErrGeneral;
    switch (attr) {
    case kAttrState:
        if (value.type != Value::Type::Int || value.number < -1 || value.number > 1) return kErrGeneral;
        changed = def->state != value.number;
        def->state = value.number;
        // A column that is no longer shown cannot stay the fixed left one, so hiding it releases
        // the fix.
        if (def->state != 1 && table_.fixLeft() == id) table_.setFixLeft(0);
        return 0;
    case kAttrWidth:
        if (value.type != Value::Type::Int || value.number < 1 || value.number > 200) return kErrGeneral;
        changed = def->width != value.number;
        def->width = value.number;
        return 0;
    default: return kErrNotWritable;
    }
}

bool ItemCatalogue::editColumns(const std::vector<int>& ids)
{
    // The orders are compared because setColumns drops unknown ids and appends omitted ones; an
    // empty list, for instance, changes nothing and gives false.
    const std::vector<int> before = table_.columns();
    table_.setColumns(ids);
    return table_.columns() != before;
}

uint32_t ItemCatalogue::DefaultRow(int mode, int attr, ItemValues& out)
{
    static const ItemTable defaults = ItemTable::Default();
    ItemValues row;
    for (int id : defaults.columns()) {
        const ItemDef* d = defaults.find(id);
        if (mode == 3 && (d->kind == Kind::MimaiKind || d->kind == Kind::MimaiMark ||
                          d->kind == Kind::MimaiComment || d->role == kRoleDocumentMark || d->id == kItemUpdated))
            continue;
        Value v;
        if (!defaults.attribute(id, attr, v)) return kErrGeneral;
        // Keys number the items that were kept, so they stay gapless in mode 3: the item after a
        // dropped one takes the key the dropped one would have had.
        row.emplace_back(static_cast<int>(row.size()) + 1, std::move(v));
    }
    out = std::move(row);
    return 0;
}

const ItemDef* ItemCatalogue::userItem(int item) const
{
    return item >= 112 && item <= 118 ? table_.find(item) : nullptr;
}

ItemDef* ItemCatalogue::userItem(int item)
{
    return item >= 112 && item <= 118 ? table_.find(item) : nullptr;
}

uint32_t ItemCatalogue::setFixLeft(int item, bool& changed)
{
    changed = false;
    if (item == 0) {
        changed = table_.fixLeft() != 0;
        table_.setFixLeft(0);
        return 0;
    }
    const ItemDef* d = table_.find(item);
    if (!d || d->state != 1) return kErrGeneral;
    // Some shown column must stay free to scroll.
    bool shownAfter = false;
    // Looks to the right of the item. With the last shown column as item, nothing would be left to
    // scroll and the call fails without touching the current fix.
    for (int c = table_.columnOf(item) + 1; c <= static_cast<int>(table_.columns().size()); ++c)
        if (table_.find(table_.itemAt(c))->state == 1) shownAfter = true;
    if (!shownAfter) return kErrGeneral;
    changed = table_.fixLeft() != item;
    table_.setFixLeft(item);
    return 0;
}

// The first half of a surrogate pair counts 2 and the second is skipped, so a pair is as wide as
// one full-width character. "TEL" gives 3, "メモ" gives 4.
int ItemCatalogue::HalfWidthUnits(const std::u16string& text)
{
    int units = 0;
    for (char16_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF) continue;  // second half of a pair
        units += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    }
    return units;
}

uint32_t ItemCatalogue::fitWidth(int item, int contentUnits, bool& changed)
{
    changed = false;
    ItemDef* d = table_.find(item);
    if (!d) return kErrGeneral;
    // A header "メモ" (4 units) over content of 13 units gives 13; content of 130 units is held to
    // 100, although setAttribute accepts widths up to 200.
    const int width = std::clamp(std::max(HalfWidthUnits(d->name), contentUnits), 2, 100);
    changed = d->width != width;
    d->width = width;
    return 0;
}

uint32_t ItemCatalogue::resetWidth(int item, bool& changed)
{
    changed = false;
    ItemDef* d = table_.find(item);
    if (!d) return kErrGeneral;
    changed = d->width != d->defaultWidth;
    d->width = d->defaultWidth;
    return 0;
}

std::u16string ItemCatalogue::MarkText(const ItemDef& def, int position)
{
    if (position < 1 || position > static_cast<int>(def.marks.size())) return {};
    return def.marks[static_cast<size_t>(position - 1)];
}

int ItemCatalogue::MarkPosition(const ItemDef& def, const std::u16string& text)
{
    // The first match wins when a list repeats a text.
    for (size_t i = 0; i < def.marks.size(); ++i)
        if (def.marks[i] == text) return static_cast<int>(i) + 1;
    return 0;
}

uint32_t ItemCatalogue::setDocMarkCount(int item, int count)
{
    // The upper bound is 17: "設定なし" plus the sixteen numbered marks.
    if ((item != kItemFrontDocument && item != kItemBackDocument) || count < 1 ||
        count > static_cast<int>(DocumentMarks().size()))
        return kErrGeneral;
    docMarkCounts_[item == kItemFrontDocument ? 0 : 1] = count;
    return 0;
}

int ItemCatalogue::docMarkCount(int item) const
{
    if (item != kItemFrontDocument && item != kItemBackDocument) return -1;
    return docMarkCounts_[item == kItemFrontDocument ? 0 : 1];
}

const ItemDef* ItemCatalogue::docMarkItem(int item) const
{
    const ItemDef* d = table_.find(item);
    return d && d->role == kRoleDocumentMark ? d : nullptr;
}

uint32_t ItemCatalogue::countDocMarks(int item, int from, int to, const RecordStore& records, int& count) const
{
    const ItemDef* d = docMarkItem(item);
    if (!d) return kErrGeneral;
    count = 0;
    for (int32_t rid : records.order()) {
        const Value* v = records.find(rid)->item(item);
        const int pos = v ? MarkPosition(*d, v->text) : 0;
        // Position 0 stands for a missing value or a text not in the mark list; the last test
        // keeps such records out even when from is 0.
        if (pos >= from && pos <= to && pos > 0) ++count;
    }
    return 0;
}

// Works out the new position from the old one in a single pass, so no mark moves twice. With
// position 3, to 5, delta -1 and emptyPosition 1, mark 3 becomes 1, 4 becomes 3, 5 becomes 4, and
// 6 stays.
uint32_t ItemCatalogue::slideDocMarks(int item, int position, int to, int delta, int emptyPosition,
                                      RecordStore& records) const
{
    const ItemDef* d = docMarkItem(item);
    if (!d || position < 1) return kErrGeneral;
    for (int32_t rid : records.order()) {
        Record* r = records.find(rid);
        const Value* v = r->item(item);
        const int pos = v ? MarkPosition(*d, v->text) : 0;
        int next = pos;
        if (pos == position) next = emptyPosition;
        else if (pos > position && pos <= to) next = pos + delta;
        // Records whose position does not change are not written. A position outside the mark list
        // would store an empty text, as MarkText returns one.
        if (next != pos) r->setItem(item, Value::OfText(MarkText(*d, next)));
    }
    return 0;
}

}  // namespace qn::adl
