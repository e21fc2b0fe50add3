#pragma once
// The selected records. The flag lives on each record (it moves with the
// record through cut, paste and undo); the count is kept alongside, and the
// list by number is built again only when the records or their arrangement
// changed since.
#include <cstdint>
#include <vector>

#include "addressbook/core/DisplayList.h"
#include "addressbook/core/RecordStore.h"

namespace qn::adl {

class Selection {
public:
    // Nothing selected (a new or loaded book).
    void reset();
    int count() const { return count_; }
    void set(Record& r, bool on);
    // A selected record is about to leave the store.
    void forget(const Record& r);
    // Records were added, removed or put back: the list is built again.
    void invalidate() { valid_ = false; }
    // Selects every displayed record.
    void selectAll(RecordStore& records, const DisplayList& list);
    void clear(RecordStore& records);
    // The n-th selected record (1-based): displayed ones in display order,
    // then hidden ones in storage order; -1 outside.
    int32_t at(int n, const RecordStore& records, const DisplayList& list) const;

private:
    int count_ = 0;
    mutable std::vector<int32_t> list_;
    mutable bool valid_ = false;
    mutable uint64_t changes_ = 0;
    mutable uint64_t arrangement_ = 0;
};

}  // namespace qn::adl
