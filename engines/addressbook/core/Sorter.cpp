#include "addressbook/core/Sorter.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "addressbook/core/CellText.h"
#include "addressbook/core/ReadingOrder.h"
#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

constexpr unsigned kSortFold = kFoldWidth | kFoldKana | kFoldCase;

struct KeyValue {
    bool blank = true;
    int64_t number = 0;
    std::u16string text;
};

enum class KeyForm { Text, Number };

KeyForm FormOf(const ItemDef& def)
{
    switch (def.kind) {
    case Kind::Mark:
    case Kind::MimaiMark:
    case Kind::Date:
    case Kind::Number: return KeyForm::Number;
    default: return KeyForm::Text;
    }
}

KeyValue ValueOf(Book& book, const Record& r, const ItemDef& def)
{
    KeyValue k;
    switch (def.kind) {
    case Kind::Mark:
    case Kind::MimaiMark:
        // A mark's blank is its empty text; the position orders the rest.
        k.number = MarkPosition(book, r, def.id);
        k.blank = k.number == 0 || CellText(book, r, def.id).empty();
        return k;
    case Kind::Date:
    case Kind::Number:
        if (const Value* v = r.item(def.id)) {
            k.blank = false;
            k.number = v->type == Value::Type::Date ? v->date.packed() : v->number;
        }
        return k;
    default: break;
    }
    if (def.id == kItemName || def.id == kItemReading) {
        // Names order by their reading in dictionary order; a record without
        // a reading has no key and goes where blanks go.
        const Value* reading = r.item(kItemReading);
        k.text = reading ? ReadingSortKey(reading->text) : std::u16string{};
        k.blank = k.text.empty();
        if (def.id == kItemName && !k.blank) {
            if (const Value* name = r.item(kItemName)) {
                k.text.push_back(u'\0');
                k.text += FoldText(name->text, kSortFold);
            }
        }
        return k;
    }
    k.text = FoldText(CellText(book, r, def.id), kSortFold);
    k.blank = k.text.empty();
    return k;
}

}  // namespace

void SortRids(Book& book, const std::vector<SortKey>& keys, std::vector<int32_t>& rids)
{
    struct Column {
        const ItemDef* def;
        KeyForm form;
        bool descending;
        bool blanksFirst;
    };
    std::vector<Column> columns;
    for (const SortKey& key : keys) {
        const ItemDef* def = key.item ? book.items().find(key.item) : nullptr;
        if (!def) continue;
        columns.push_back({def, FormOf(*def), key.order == 2, key.blanks == 1});
    }
    if (columns.empty()) return;
    constexpr std::size_t kMaxKeys = 3;
    if (columns.size() > kMaxKeys) columns.resize(kMaxKeys);
    struct Row {
        int32_t rid;
        std::array<KeyValue, kMaxKeys> keys;
    };
    const RecordStore& store = book.records();
    std::vector<Row> rows;
    rows.reserve(rids.size());
    for (int32_t rid : rids) {
        const Record& r = *store.find(rid);
        Row row{rid, {}};
        for (std::size_t i = 0; i < columns.size(); ++i) row.keys[i] = ValueOf(book, r, *columns[i].def);
        rows.push_back(std::move(row));
    }
    // Each key becomes a rank among its column's distinct values (blanks
    // first or last), so the stable sort compares small integer tuples; the
    // names of a book repeat a lot, which keeps the distinct lists short.
    struct Entry {
        std::array<uint32_t, kMaxKeys> rank;
        uint32_t row;
    };
    std::vector<Entry> entries(rows.size());
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].row = static_cast<uint32_t>(i);
    for (std::size_t col = 0; col < columns.size(); ++col) {
        const Column& c = columns[col];
        std::vector<uint32_t> distinct;  // row numbers, one per distinct value
        std::vector<uint32_t> slotOf(rows.size());
        if (c.form == KeyForm::Number) {
            std::unordered_map<int64_t, uint32_t> seen;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const KeyValue& k = rows[i].keys[col];
                if (k.blank) continue;
                auto [it, added] = seen.try_emplace(k.number, static_cast<uint32_t>(distinct.size()));
                if (added) distinct.push_back(static_cast<uint32_t>(i));
                slotOf[i] = it->second;
            }
        } else {
            std::unordered_map<std::u16string_view, uint32_t> seen;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const KeyValue& k = rows[i].keys[col];
                if (k.blank) continue;
                auto [it, added] = seen.try_emplace(k.text, static_cast<uint32_t>(distinct.size()));
                if (added) distinct.push_back(static_cast<uint32_t>(i));
                slotOf[i] = it->second;
            }
        }
        std::vector<uint32_t> order(distinct.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
            const KeyValue& a = rows[distinct[x]].keys[col];
            const KeyValue& b = rows[distinct[y]].keys[col];
            const int cmp = c.form == KeyForm::Number ? (a.number < b.number ? -1 : a.number > b.number ? 1 : 0)
                                                      : a.text.compare(b.text);
            return c.descending ? cmp > 0 : cmp < 0;
        });
        std::vector<uint32_t> rankOfSlot(distinct.size());
        for (std::size_t r = 0; r < order.size(); ++r) rankOfSlot[order[r]] = static_cast<uint32_t>(r + 1);
        const uint32_t blankRank = c.blanksFirst ? 0 : static_cast<uint32_t>(distinct.size() + 1);
        for (std::size_t i = 0; i < rows.size(); ++i)
            entries[i].rank[col] = rows[i].keys[col].blank ? blankRank : rankOfSlot[slotOf[i]];
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    for (std::size_t i = 0; i < entries.size(); ++i) rids[i] = rows[entries[i].row].rid;
}

}  // namespace qn::adl
