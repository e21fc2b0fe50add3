#pragma once
// The records shown in the list, in display order. A filter or sort builds the
// list anew; between those, records created in the store appear next to
// their neighbour in storage order and deleted ones drop out, so editing a
// filtered or sorted list never makes rows jump.
#include <cstdint>
#include <functional>
#include <vector>

#include "addressbook/core/RecordStore.h"

namespace qn::adl {

class DisplayList {
public:
    // Puts the records of a newly loaded book in display order (its stored sort).
    using Arranger = std::function<void(std::vector<int32_t>&)>;
    void setArranger(Arranger arrange) { arrange_ = std::move(arrange); }
    // Forgets the list: the next use shows every record again.
    void reset() { clears_ = ~uint64_t{0}; }

    // Shows rids (records of the store) in this order; the others are hidden.
    void assign(const RecordStore& store, std::vector<int32_t> rids);
    // Shows every record in storage order.
    void showAll(const RecordStore& store);
    // Brings the list up to date with records created or removed since.
    void sync(const RecordStore& store) const;

    const std::vector<int32_t>& rids(const RecordStore& store) const
    {
        sync(store);
        return rids_;
    }
    int size(const RecordStore& store) const { return static_cast<int>(rids(store).size()); }
    // 1-based display position; 0 when the record is not displayed.
    int positionOf(const RecordStore& store, int32_t rid) const;
    // Record at a 1-based position; -1 outside.
    int32_t at(const RecordStore& store, int position) const;
    bool shows(const RecordStore& store, int32_t rid) const { return positionOf(store, rid) > 0; }
    // Moves on every new arrangement (filter or sort), so that lists kept in
    // display order can tell they are stale.
    uint64_t arrangements() const { return arrangements_; }

private:
    void remember(const RecordStore& store) const;
    void index() const;

    Arranger arrange_;
    mutable std::vector<int32_t> rids_;
    mutable std::vector<uint8_t> known_;  // by rid: the record existed at the last sync
    mutable std::vector<int32_t> positions_;  // by rid: 1-based position, 0 hidden
    mutable bool indexed_ = false;
    uint64_t arrangements_ = 0;
    mutable uint64_t changes_ = ~uint64_t{0};
    mutable uint64_t clears_ = ~uint64_t{0};
};

}  // namespace qn::adl
