#pragma once
// The records of a book by record id, and their order. Look-ups by id and by
// position cost the same however large the book grows.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "addressbook/core/Record.h"

namespace qn::adl {

class RecordStore {
public:
    RecordStore() = default;
    // The index points into this store's own map: moved with it, never copied.
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;
    RecordStore(RecordStore&&) = default;
    RecordStore& operator=(RecordStore&&) = default;
    // The record to change: its stamp moves.
    Record* find(int32_t rid);
    const Record* find(int32_t rid) const { return locate(rid); }
    // Moves whenever the record may change (find, create, put back, load):
    // what was read of it at one stamp still holds while the stamp stays.
    // Stamps are unique in the process; 0 for ids above kIndexed and for
    // ids of no record (never current).
    uint64_t stamp(int32_t rid) const
    {
        return rid > 0 && static_cast<size_t>(rid) < stamps_.size() ? stamps_[static_cast<size_t>(rid)] : 0;
    }
    int size() const { return static_cast<int>(order_.size()); }

    // A new empty record with a fresh id, placed before the record `before`
    // (at the end when before is not a record).
    Record& create(int32_t before = -1);
    // Puts a record back as it was (undo); before as in create.
    void restore(Record record, int32_t before);
    // Room for `more` records beyond those held (an import about to enter them).
    void reserve(int more);
    void erase(int32_t rid);
    // Removes many records with one pass over the order.
    void eraseMany(const std::vector<int32_t>& rids);

    const std::vector<int32_t>& order() const { return order_; }
    void setOrder(std::vector<int32_t> order);
    // 0-based position; -1 when rid is not a record.
    int positionOf(int32_t rid) const;
    int32_t nextRid() const { return nextRid_; }
    // Counters that move on every change of the set or order of records and
    // on every clear, so views over the store can tell they are stale.
    uint64_t changes() const { return changes_; }
    uint64_t clears() const { return clears_; }
    int64_t nextSeq() const { return nextSeq_; }
    // Replaces every record (a book read from a file); records in their order.
    void load(std::vector<Record> records, int32_t nextRid, int64_t nextSeq);

    void clear();

private:
    Record* locate(int32_t rid) const;
    void insertOrdered(int32_t rid, int32_t before);
    // Keeps byRid_ up to date for a record added (r) or removed (null).
    void index(int32_t rid, Record* r);
    // The cached position of rid: -1 forgets it.
    void notePosition(int32_t rid, int position) const;

    std::unordered_map<int32_t, Record> records_;
    // The records by id, for ids below kIndexed: a walk over many records
    // finds each with one read instead of the hash table's two. The map
    // keeps every record in place; ids above the bound are found there.
    static constexpr int32_t kIndexed = 1 << 20;
    std::vector<Record*> byRid_;
    std::vector<uint64_t> stamps_;  // beside byRid_
    std::vector<int32_t> order_;
    // Positions by id as byRid_ finds records (-1: none), the larger ids in
    // the map: an import appending 100,000 records made a node for each.
    mutable std::vector<int> positionByRid_;
    mutable std::unordered_map<int32_t, int> farPositions_;
    mutable bool positionsValid_ = true;
    int32_t nextRid_ = 1;
    int64_t nextSeq_ = 1;
    uint64_t changes_ = 0;
    uint64_t clears_ = 0;
};

}  // namespace qn::adl
