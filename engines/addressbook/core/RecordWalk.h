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

// The records of rids in their order (null where a rid names none).
inline std::vector<const Record*> RecordsOf(const RecordStore& store, std::span<const int32_t> rids)
{
    std::vector<const Record*> records;
    records.reserve(rids.size());
    for (int32_t rid : rids) records.push_back(store.find(rid));
    return records;
}

// Calls visit(i, record) for the records of rids in order (a rid that names
// none is passed over); texts: the items whose texts the visit reads. The
// store must keep its records in place meanwhile (writes do; deletions not).
template <class Visit>
void WalkRecords(const RecordStore& store, std::span<const int32_t> rids, std::span<const int> texts, Visit&& visit)
{
    constexpr std::size_t kRecordAhead = 12, kItemsAhead = 8, kTextsAhead = 4;
    const std::vector<const Record*> records = RecordsOf(store, rids);
    const std::size_t n = records.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kRecordAhead < n && records[i + kRecordAhead]) __builtin_prefetch(records[i + kRecordAhead]);
        if (const Record* r = i + kItemsAhead < n ? records[i + kItemsAhead] : nullptr) {
            const char* begin = reinterpret_cast<const char*>(r->items.data());
            const char* end = reinterpret_cast<const char*>(r->items.data() + r->items.size());
            for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line);
        }
        if (const Record* r = i + kTextsAhead < n ? records[i + kTextsAhead] : nullptr)
            for (int item : texts)
                if (const Value* v = r->item(item)) __builtin_prefetch(v->text.data());
        if (records[i]) visit(i, *records[i]);
    }
}

}  // namespace qn::adl
