/*
 * Records live in a hash map that owns them, their order is a separate list of ids, and arrays
 * indexed by id give quick access to pointers, stamps and positions. A change goes to the map, the
 * order and the pointer index together, and either patches the cached positions or marks them
 * invalid. positionOf rebuilds invalid positions on its next call, so a run of changes need not
 * pay for a rebuild after each one.
 */
#include "addressbook/core/RecordStore.h"

#include <algorithm>
#include <atomic>

namespace qn::adl {

namespace {

// From one counter for every store, so that no two stores' records share a
// stamp (a book read anew, a store moved in).
uint64_t NextStamp()
{
    // Relaxed order is enough because the stamps need to be distinct, not to order other memory.
    // Adding 1 makes the first stamp 1, which leaves 0 to mean no record.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Record* RecordStore::locate(int32_t rid) const
{
    if (rid > 0 && rid < kIndexed) return static_cast<size_t>(rid) < byRid_.size() ? byRid_[static_cast<size_t>(rid)] : nullptr;
    auto it = records_.find(rid);
    return it == records_.end() ? nullptr : const_cast<Record*>(&it->second);
}

// The stamp moves even if the caller then changes nothing, so code that only reads should go
// through the const overload. A pointer kept for later writes does not move it again.
Record* RecordStore::find(int32_t rid)
{
    Record* r = locate(rid);
    if (r && rid > 0 && static_cast<size_t>(rid) < stamps_.size()) stamps_[static_cast<size_t>(rid)] = NextStamp();
    return r;
}

// The pointer stays good while other records come and go, since unordered_map does not move its
// elements on a rehash. Removing an id past the end returns early instead of growing the arrays.
void RecordStore::index(int32_t rid, Record* r)
{
    if (rid <= 0 || rid >= kIndexed) return;
    const auto at = static_cast<size_t>(rid);
    if (at >= byRid_.size()) {
        if (!r) return;
        byRid_.resize(at + 1, nullptr);
        stamps_.resize(at + 1, 0);
    }
    byRid_[at] = r;
    stamps_[at] = r ? NextStamp() : 0;
}

void RecordStore::notePosition(int32_t rid, int position) const
{
    if (rid <= 0 || rid >= kIndexed) {
        if (position < 0) farPositions_.erase(rid);
        else farPositions_[rid] = position;
        return;
    }
    const auto at = static_cast<size_t>(rid);
    if (at >= positionByRid_.size()) {
        if (position < 0) return;
        // Growth at least doubles: with 8 slots, id 8 gives 16 and id 100 gives 101. Slots not yet
        // used hold -1 and so read as no position.
        positionByRid_.resize(std::max(at + 1, positionByRid_.size() * 2), -1);
    }
    positionByRid_[at] = position;
}

// Looking up before may itself rebuild the cache, so it must happen ahead of the change to order_.
// An insertion in the middle shifts all later positions, hence the invalidation there.
void RecordStore::insertOrdered(int32_t rid, int32_t before)
{
    ++changes_;
    const int at = before > 0 ? positionOf(before) : -1;
    if (at < 0) {
        // Appending keeps the cached positions valid.
        if (positionsValid_) notePosition(rid, static_cast<int>(order_.size()));
        order_.push_back(rid);
    } else {
        order_.insert(order_.begin() + at, rid);
        positionsValid_ = false;
    }
}

Record& RecordStore::create(int32_t before)
{
    Record r;
    r.rid = nextRid_++;
    r.seq = nextSeq_++;
    const int32_t rid = r.rid;
    insertOrdered(rid, before);
    // The id was copied out beforehand because r is moved from here. The returned reference lasts
    // until the record leaves the map.
    Record& made = records_.emplace(rid, std::move(r)).first->second;
    index(rid, &made);
    return made;
}

void RecordStore::reserve(int more)
{
    if (more <= 0) return;
    const size_t total = order_.size() + static_cast<size_t>(more);
    records_.reserve(total);
    order_.reserve(total);
}

void RecordStore::restore(Record record, int32_t before)
{
    const int32_t rid = record.rid;
    // An id still present is left as it is, and neither the order nor the counters move.
    if (records_.count(rid)) return;
    insertOrdered(rid, before);
    // Keeps create from handing out a restored id again: restoring 7 while the next id is 5 makes
    // the next one 8.
    nextRid_ = std::max(nextRid_, rid + 1);
    index(rid, &records_.emplace(rid, std::move(record)).first->second);
}

void RecordStore::erase(int32_t rid)
{
    if (!records_.erase(rid)) return;
    index(rid, nullptr);
    ++changes_;
    // order_ still holds the id here, so its place can be found although the record is gone. With
    // order 4, 9, 2, erasing 2 leaves the other positions right, while erasing 9 moves 2 from
    // place 2 to 1 and needs a rebuild.
    const int at = positionOf(rid);
    if (at == static_cast<int>(order_.size()) - 1) {
        order_.pop_back();
        notePosition(rid, -1);
    } else if (at >= 0) {
        order_.erase(order_.begin() + at);
        positionsValid_ = false;
    }
}

void RecordStore::eraseMany(const std::vector<int32_t>& rids)
{
    size_t erased = 0;
    for (int32_t rid : rids)
        if (records_.erase(rid)) {
            ++erased;
            index(rid, nullptr);
        }
    if (erased == 0) return;
    ++changes_;
    // Membership in the map decides what stays, so this must follow the erasures above. A repeated
    // id in rids does no harm to the count, as its second erase finds nothing.
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](int32_t rid) { return !records_.count(rid); }),
                 order_.end());
    positionsValid_ = false;
}

// The list is taken as given: size counts it and positionOf reads it, so it should name each
// record once.
void RecordStore::setOrder(std::vector<int32_t> order)
{
    order_ = std::move(order);
    positionsValid_ = false;
    ++changes_;
}

int RecordStore::positionOf(int32_t rid) const
{
    if (!positionsValid_) {
        // Old entries are wiped before the refill, otherwise ids no longer in the order would keep
        // their former places.
        positionByRid_.assign(positionByRid_.size(), -1);
        farPositions_.clear();
        for (size_t i = 0; i < order_.size(); ++i) notePosition(order_[i], static_cast<int>(i));
        positionsValid_ = true;
    }
    if (rid > 0 && rid < kIndexed)
        return static_cast<size_t>(rid) < positionByRid_.size() ? positionByRid_[static_cast<size_t>(rid)] : -1;
    auto it = farPositions_.find(rid);
    return it == farPositions_.end() ? -1 : it->second;
}

void RecordStore::load(std::vector<Record> records, int32_t nextRid, int64_t nextSeq)
{
    clear();
    records_.reserve(records.size());
    order_.reserve(records.size());
    for (Record& r : records) {
        const int32_t rid = r.rid;
        order_.push_back(rid);
        // The counters end past the highest values loaded, whatever was passed in: nextRid 5 with
        // a record 9 gives 10. Both id and seq are read before the record is moved into the map.
        nextRid = std::max(nextRid, rid + 1);
        nextSeq = std::max(nextSeq, r.seq + 1);
        index(rid, &records_.emplace(rid, std::move(r)).first->second);
    }
    positionsValid_ = false;
    nextRid_ = nextRid;
    nextSeq_ = nextSeq;
}

void RecordStore::clear()
{
    records_.clear();
    byRid_.clear();
    stamps_.clear();
    order_.clear();
    positionByRid_.clear();
    farPositions_.clear();
    // An empty order and an empty cache agree, so later appends can keep the positions up to date
    // without a rebuild. The change counters go on counting rather than restart, since views
    // compare against values they saw earlier.
    positionsValid_ = true;
    nextRid_ = 1;
    nextSeq_ = 1;
    ++changes_;
    ++clears_;
}

}  // namespace qn::adl
