#include "addressbook/core/Sorter.h"

#include <algorithm>
#include <numeric>

#include "addressbook/core/CellText.h"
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
    if (def.id == kItemName) {
        // Names order by their reading, or by themselves when it is empty.
        const Value* reading = r.item(kItemReading);
        const Value* name = r.item(kItemName);
        const std::u16string folded = name ? FoldText(name->text, kSortFold) : std::u16string{};
        k.text = reading ? FoldText(reading->text, kSortFold) : folded;
        k.text.push_back(u'\0');
        k.text += folded;
        k.blank = !reading && !name;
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
        std::vector<KeyValue> values;
    };
    std::vector<Column> columns;
    for (const SortKey& key : keys) {
        const ItemDef* def = key.item ? book.items().find(key.item) : nullptr;
        if (!def) continue;
        columns.push_back({def, FormOf(*def), key.order == 2, key.blanks == 1, {}});
    }
    if (columns.empty()) return;
    const RecordStore& store = book.records();
    for (Column& c : columns) {
        c.values.reserve(rids.size());
        for (int32_t rid : rids) c.values.push_back(ValueOf(book, *store.find(rid), *c.def));
    }
    std::vector<uint32_t> index(rids.size());
    std::iota(index.begin(), index.end(), 0u);
    std::stable_sort(index.begin(), index.end(), [&](uint32_t a, uint32_t b) {
        for (const Column& c : columns) {
            const KeyValue& x = c.values[a];
            const KeyValue& y = c.values[b];
            if (x.blank != y.blank) return c.blanksFirst ? x.blank : y.blank;
            if (x.blank) continue;
            int cmp = 0;
            if (c.form == KeyForm::Number) cmp = x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
            else cmp = x.text.compare(y.text);
            if (cmp != 0) return c.descending ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    std::vector<int32_t> sorted;
    sorted.reserve(rids.size());
    for (uint32_t i : index) sorted.push_back(rids[i]);
    rids = std::move(sorted);
}

}  // namespace qn::adl
