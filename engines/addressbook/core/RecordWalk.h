#pragma once
// Reading many records one after the other waits on memory: the records,
// their items and their texts lie all over the heap. The records are found
// first in one tight loop (the look-ups overlap), then the walk asks for each
// record some rows ahead, the next level once the one above it has arrived.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "addressbook/core/Record.h"
#include "addressbook/core/RecordStore.h"

namespace qn::adl {

// The places a few items held in the record looked at last, to find them in
// the next record with one read (Record::item(id, slot)).
class ItemSlots {
public:
    explicit ItemSlots(std::span<const int> ids) : ids_(ids.begin(), ids.end()), slots_(ids.size(), 0) {}
    std::size_t size() const { return ids_.size(); }
    int id(std::size_t k) const { return ids_[k]; }
    std::size_t slot(std::size_t k) const { return slots_[k]; }
    // The k-th item's value in r.
    const Value* at(const Record& r, std::size_t k) { return r.item(ids_[k], slots_[k]); }
    // An item's value in r; items not named at the start are searched for.
    const Value* find(const Record& r, int id)
    {
        for (std::size_t k = 0; k < ids_.size(); ++k)
            if (ids_[k] == id) return at(r, k);
        return r.item(id);
    }

private:
    std::vector<int> ids_;
    std::vector<std::size_t> slots_;
};

// The records of rids in their order (null where a rid names none).
inline std::vector<const Record*> RecordsOf(const RecordStore& store, std::span<const int32_t> rids)
{
    std::vector<const Record*> records;
    records.reserve(rids.size());
    for (int32_t rid : rids) records.push_back(store.find(rid));
    return records;
}

// Which lines of a record's items a walk asks for ahead: only the slots of
// the texts read (a visit that reads them through ItemSlots), or all of them
// (a visit that searches the items for many of them).
enum class AheadItems { Slots, All };

// Calls visit(i, record) for the records of rids in order (a rid that names
// none is passed over); texts: the items whose texts the visit reads. The
// store must keep its records in place meanwhile (writes do; deletions not).
template <class Visit>
void WalkRecords(const RecordStore& store, std::span<const int32_t> rids, std::span<const int> texts, Visit&& visit,
                 AheadItems ahead_items = AheadItems::Slots)
{
    constexpr std::size_t kRecordAhead = 12, kItemsAhead = 8, kTextsAhead = 4;
    const std::vector<const Record*> records = RecordsOf(store, rids);
    // A record's items fill a kilobyte or more: where the visit reads its
    // texts through slots, only the slot the record before held each in is
    // asked for.
    ItemSlots ahead(texts);
    const std::size_t n = records.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kRecordAhead < n && records[i + kRecordAhead]) __builtin_prefetch(records[i + kRecordAhead]);
        if (const Record* r = i + kItemsAhead < n ? records[i + kItemsAhead] : nullptr) {
            if (ahead_items == AheadItems::All) {
                const char* begin = reinterpret_cast<const char*>(r->items.data());
                const char* end = reinterpret_cast<const char*>(r->items.data() + r->items.size());
                for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line);
            } else {
                for (std::size_t k = 0; k < ahead.size(); ++k)
                    if (ahead.slot(k) < r->items.size()) __builtin_prefetch(&r->items[ahead.slot(k)]);
            }
        }
        if (const Record* r = i + kTextsAhead < n ? records[i + kTextsAhead] : nullptr) {
            for (std::size_t k = 0; k < ahead.size(); ++k)
                if (const Value* v = ahead.at(*r, k)) __builtin_prefetch(v->text.data());
        }
        if (records[i]) visit(i, *records[i]);
    }
}

}  // namespace qn::adl
