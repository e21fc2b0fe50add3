#include "addressbook/core/RecordStore.h"

#include <algorithm>

namespace qn::adl {

Record* RecordStore::find(int32_t rid)
{
    if (rid > 0 && rid < kIndexed) return static_cast<size_t>(rid) < byRid_.size() ? byRid_[static_cast<size_t>(rid)] : nullptr;
    auto it = far_.find(rid);
    return it == far_.end() ? nullptr : it->second;
}

const Record* RecordStore::find(int32_t rid) const { return const_cast<RecordStore*>(this)->find(rid); }

void RecordStore::index(int32_t rid, Record* r)
{
    if (rid <= 0 || rid >= kIndexed) {
        if (r) far_[rid] = r;
        else far_.erase(rid);
        return;
    }
    const auto at = static_cast<size_t>(rid);
    if (at >= byRid_.size()) {
        if (!r) return;
        byRid_.resize(at + 1, nullptr);
    }
    byRid_[at] = r;
}

void RecordStore::insertOrdered(int32_t rid, int32_t before)
{
    ++changes_;
    const int at = before > 0 ? positionOf(before) : -1;
    if (at < 0) {
        // Appending keeps the cached positions valid.
        if (positionsValid_) positions_[rid] = static_cast<int>(order_.size());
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
    Record* made = place(std::move(r));
    index(rid, made);
    return *made;
}

Record* RecordStore::slot()
{
    if (!free_.empty()) {
        Record* r = free_.back();
        free_.pop_back();
        return r;
    }
    if (used_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Record[]>(kBlock));
    Record* r = &blocks_[used_ / kBlock][used_ % kBlock];
    ++used_;
    return r;
}

Record* RecordStore::place(Record&& record)
{
    Record* r = slot();
    *r = std::move(record);
    return r;
}

void RecordStore::release(Record* r)
{
    *r = Record{};  // its items and texts go now
    free_.push_back(r);
}

void RecordStore::reserve(int more)
{
    if (more <= 0) return;
    const size_t total = order_.size() + static_cast<size_t>(more);
    blocks_.reserve((total + kBlock - 1) / kBlock);
    order_.reserve(total);
    if (positionsValid_) positions_.reserve(total);
}

void RecordStore::restore(Record record, int32_t before)
{
    const int32_t rid = record.rid;
    if (find(rid)) return;
    insertOrdered(rid, before);
    nextRid_ = std::max(nextRid_, rid + 1);
    index(rid, place(std::move(record)));
}

void RecordStore::erase(int32_t rid)
{
    Record* r = find(rid);
    if (!r) return;
    release(r);
    index(rid, nullptr);
    ++changes_;
    const int at = positionOf(rid);
    if (at == static_cast<int>(order_.size()) - 1) {
        order_.pop_back();
        positions_.erase(rid);
    } else if (at >= 0) {
        order_.erase(order_.begin() + at);
        positionsValid_ = false;
    }
}

void RecordStore::eraseMany(const std::vector<int32_t>& rids)
{
    size_t erased = 0;
    for (int32_t rid : rids)
        if (Record* r = find(rid)) {
            ++erased;
            release(r);
            index(rid, nullptr);
        }
    if (erased == 0) return;
    ++changes_;
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](int32_t rid) { return !find(rid); }),
                 order_.end());
    positionsValid_ = false;
}

void RecordStore::setOrder(std::vector<int32_t> order)
{
    order_ = std::move(order);
    positionsValid_ = false;
    ++changes_;
}

int RecordStore::positionOf(int32_t rid) const
{
    if (!positionsValid_) {
        positions_.clear();
        positions_.reserve(order_.size());
        for (size_t i = 0; i < order_.size(); ++i) positions_[order_[i]] = static_cast<int>(i);
        positionsValid_ = true;
    }
    auto it = positions_.find(rid);
    return it == positions_.end() ? -1 : it->second;
}

void RecordStore::load(std::vector<Record> records, int32_t nextRid, int64_t nextSeq)
{
    clear();
    blocks_.reserve((records.size() + kBlock - 1) / kBlock);
    order_.reserve(records.size());
    for (Record& r : records) {
        const int32_t rid = r.rid;
        order_.push_back(rid);
        nextRid = std::max(nextRid, rid + 1);
        nextSeq = std::max(nextSeq, r.seq + 1);
        // A damaged file's second record of an id is not taken.
        Record* held = find(rid);
        index(rid, held ? held : place(std::move(r)));
    }
    positionsValid_ = false;
    nextRid_ = nextRid;
    nextSeq_ = nextSeq;
}

void RecordStore::clear()
{
    blocks_.clear();
    used_ = 0;
    free_.clear();
    byRid_.clear();
    far_.clear();
    order_.clear();
    positions_.clear();
    positionsValid_ = true;
    nextRid_ = 1;
    nextSeq_ = 1;
    ++changes_;
    ++clears_;
}

}  // namespace qn::adl
