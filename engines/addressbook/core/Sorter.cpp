#include "addressbook/core/Sorter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "addressbook/core/CellText.h"
#include "addressbook/core/ReadingOrder.h"
#include "addressbook/core/RecordWalk.h"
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

// The keys of one record. The name and the reading both begin with the
// reading's key, made once for the record.
class RecordKeys {
public:
    RecordKeys(Book& book, const Record& r) : book_(book), r_(r) {}

    KeyValue of(const ItemDef& def)
    {
        KeyValue k;
        switch (def.kind) {
        case Kind::Mark:
        case Kind::MimaiMark:
            // A mark's blank is its empty text; the position orders the rest.
            k.number = MarkPosition(book_, r_, def.id);
            k.blank = k.number == 0 || CellText(book_, r_, def.id).empty();
            return k;
        case Kind::Date:
        case Kind::Number:
            if (const Value* v = r_.item(def.id)) {
                k.blank = false;
                k.number = v->type == Value::Type::Date ? v->date().packed() : v->number;
            }
            return k;
        default: break;
        }
        if (def.id == kItemName || def.id == kItemReading) {
            // Names order by their reading in dictionary order; a record without
            // a reading has no key and goes where blanks go.
            k.text = readingKey();
            k.blank = k.text.empty();
            if (def.id == kItemName && !k.blank) {
                if (const Value* name = r_.item(kItemName)) {
                    k.text.push_back(u'\0');
                    k.text += FoldText(name->text, kSortFold);
                }
            }
            return k;
        }
        if (const std::u16string* stored = StoredCellText(def, r_))
            k.text = FoldText(*stored, kSortFold);
        else
            k.text = FoldText(CellText(book_, r_, def.id), kSortFold);
        k.blank = k.text.empty();
        return k;
    }

    // The stored text a text column's key is made from and nothing else, so
    // that records of the same text share one key; false for keys made
    // otherwise. The name's is its reading and itself, in scratch.
    bool rawText(const ItemDef& def, std::u16string& scratch, std::u16string_view& raw)
    {
        if (FormOf(def) != KeyForm::Text) return false;
        if (def.id == kItemReading || def.id == kItemName) {
            const Value* reading = r_.item(kItemReading);
            if (def.id == kItemReading) {
                raw = reading ? std::u16string_view(reading->text) : std::u16string_view();
                return true;
            }
            // The reading's length first, so that no two pairs make one text.
            const Value* name = r_.item(kItemName);
            const std::size_t length = reading ? reading->text.size() : 0;
            scratch.assign({static_cast<char16_t>(length), static_cast<char16_t>(length >> 16)});
            if (reading) scratch += reading->text;
            if (name) scratch += name->text;
            raw = scratch;
            return true;
        }
        const std::u16string* stored = StoredCellText(def, r_);
        if (!stored) return false;
        raw = *stored;
        return true;
    }

private:
    const std::u16string& readingKey()
    {
        if (!readingKey_) {
            const Value* reading = r_.item(kItemReading);
            readingKey_ = reading ? ReadingSortKey(reading->text) : std::u16string{};
        }
        return *readingKey_;
    }

    Book& book_;
    const Record& r_;
    std::optional<std::u16string> readingKey_;
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
};

// One sort column's keys: each distinct key once, and each row's slot among
// them.
class ColumnKeys {
public:
    static constexpr uint32_t kBlank = UINT32_MAX;

    ColumnKeys(KeyForm form, std::size_t rows) : form_(form) { slotOf_.reserve(rows); }

    void add(KeyValue&& k)
    {
        if (k.blank) {
            slotOf_.push_back(kBlank);
            return;
        }
        const uint32_t next = static_cast<uint32_t>(distinct_.size());
        if (form_ == KeyForm::Number) {
            auto [it, added] = numbers_.try_emplace(k.number, next);
            if (added) distinct_.push_back({k.number, {}});
            slotOf_.push_back(it->second);
        } else {
            auto [it, added] = texts_.try_emplace(k.text, next);
            if (added) distinct_.push_back({0, std::move(k.text)});
            slotOf_.push_back(it->second);
        }
    }

    // A key made from a stored text alone: made once for each distinct text.
    template <class MakeKey>
    void addRaw(std::u16string_view raw, MakeKey makeKey)
    {
        if (const auto it = raws_.find(raw); it != raws_.end()) {
            slotOf_.push_back(it->second);
            return;
        }
        KeyValue k = makeKey();
        const uint32_t slot = k.blank ? kBlank : static_cast<uint32_t>(distinct_.size());
        if (!k.blank) distinct_.push_back({0, std::move(k.text)});
        raws_.emplace(std::u16string(raw), slot);
        slotOf_.push_back(slot);
    }

    // Each row's rank: 1.. in key order (equal keys of different texts rank
    // alike), blanks before or after all.
    void rank(bool descending, bool blanksFirst, std::vector<uint32_t>& ranks) const
    {
        auto compare = [&](uint32_t x, uint32_t y) {
            const Distinct& a = distinct_[x];
            const Distinct& b = distinct_[y];
            return form_ == KeyForm::Number ? (a.number < b.number ? -1 : a.number > b.number ? 1 : 0)
                                            : a.text.compare(b.text);
        };
        std::vector<uint32_t> order(distinct_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
            const int cmp = compare(x, y);
            return descending ? cmp > 0 : cmp < 0;
        });
        std::vector<uint32_t> rankOfSlot(distinct_.size());
        uint32_t rank = 0;
        for (std::size_t r = 0; r < order.size(); ++r) {
            if (r == 0 || compare(order[r - 1], order[r]) != 0) ++rank;
            rankOfSlot[order[r]] = rank;
        }
        const uint32_t blankRank = blanksFirst ? 0 : rank + 1;
        ranks.resize(slotOf_.size());
        for (std::size_t i = 0; i < slotOf_.size(); ++i)
            ranks[i] = slotOf_[i] == kBlank ? blankRank : rankOfSlot[slotOf_[i]];
    }

private:
    struct Distinct {
        int64_t number;
        std::u16string text;
    };
    KeyForm form_;
    std::vector<uint32_t> slotOf_;
    std::vector<Distinct> distinct_;
    std::unordered_map<int64_t, uint32_t> numbers_;
    std::unordered_map<std::u16string, uint32_t> texts_;
    std::unordered_map<std::u16string, uint32_t, TextHash, std::equal_to<>> raws_;
};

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
    // Each key becomes a rank among its column's distinct values (blanks
    // first or last), so the stable sort compares small integer tuples; the
    // names of a book repeat a lot, which keeps the distinct lists short.
    const RecordStore& store = book.records();
    std::vector<ColumnKeys> keysOf;
    for (const Column& c : columns) keysOf.emplace_back(c.form, rids.size());
    std::array<std::u16string, kMaxKeys> scratch;
    std::vector<int> texts;
    for (const Column& c : columns) texts.push_back(c.def->id);
    texts.push_back(kItemReading);
    WalkRecords(store, rids, texts, [&](std::size_t, const Record& r) {
        RecordKeys record(book, r);
        for (std::size_t col = 0; col < columns.size(); ++col) {
            const ItemDef& def = *columns[col].def;
            std::u16string_view raw;
            if (record.rawText(def, scratch[col], raw))
                keysOf[col].addRaw(raw, [&] { return record.of(def); });
            else
                keysOf[col].add(record.of(def));
        }
    }, AheadItems::All);
    struct Entry {
        std::array<uint32_t, kMaxKeys> rank;
        int32_t rid;
    };
    std::vector<Entry> entries(rids.size());
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].rid = rids[i];
    std::vector<uint32_t> ranks;
    for (std::size_t col = 0; col < columns.size(); ++col) {
        keysOf[col].rank(columns[col].descending, columns[col].blanksFirst, ranks);
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i].rank[col] = ranks[i];
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    for (std::size_t i = 0; i < entries.size(); ++i) rids[i] = entries[i].rid;
}

}  // namespace qn::adl
