/*
 * Keeps a list of record ids in step with a RecordStore on demand. Lookups first call sync, which
 * compares the store's change and clear numbers with those kept by remember and rebuilds the list
 * only when they differ. positionOf then goes through index, a reverse table built at the first
 * lookup after a change. The const methods therefore write to mutable state.
 */
#include "addressbook/core/DisplayList.h"

#include <unordered_map>

namespace qn::adl {

void DisplayList::remember(const RecordStore& store) const
{
    // One entry more than nextRid, so that a rid indexes the table directly.
    known_.assign(static_cast<size_t>(store.nextRid()) + 1, 0);
    for (int32_t rid : store.order()) known_[static_cast<size_t>(rid)] = 1;
    changes_ = store.changes();
    clears_ = store.clears();
    indexed_ = false;
}

void DisplayList::assign(const RecordStore& store, std::vector<int32_t> rids)
{
    rids_ = std::move(rids);
    ++arrangements_;
    remember(store);
}

void DisplayList::showAll(const RecordStore& store) { assign(store, store.order()); }

void DisplayList::sync(const RecordStore& store) const
{
    // Tested before changes_: after a clear the old list has nothing worth merging. reset() also
    // leads here, through its out-of-range mark.
    if (clears_ != store.clears()) {
        // A new book: everything is shown again, in its stored order.
        rids_ = store.order();
        if (arrange_) arrange_(rids_);
        remember(store);
        return;
    }
    if (changes_ == store.changes()) return;
    std::vector<int32_t> kept;
    kept.reserve(rids_.size());
    for (int32_t rid : rids_)
        if (store.find(rid)) kept.push_back(rid);
    // New records go before the next record in storage order that is shown.
    std::vector<uint8_t> shown(static_cast<size_t>(store.nextRid()) + 1, 0);
    for (int32_t rid : kept) shown[static_cast<size_t>(rid)] = 1;
    std::unordered_map<int32_t, std::vector<int32_t>> before;  // shown rid -> new rids before it
    std::vector<int32_t> atEnd;
    const auto& order = store.order();
    int32_t nextShown = -1;
    std::vector<std::pair<int32_t, int32_t>> fresh;
    // Walked backwards, so that nextShown already holds the displayed record that follows. Hidden
    // records are passed over: with storage 1, 4, 2, 3, a list of 3, 1 and 4 new, 4 goes before 3,
    // giving 4, 3, 1.
    for (size_t i = order.size(); i-- > 0;) {
        const int32_t rid = order[i];
        const bool isKnown = static_cast<size_t>(rid) < known_.size() && known_[static_cast<size_t>(rid)];
        if (!isKnown) fresh.emplace_back(rid, nextShown);
        else if (shown[static_cast<size_t>(rid)]) nextShown = rid;
    }
    if (!fresh.empty()) {
        // Reversed again, so that new records sharing a neighbour keep their storage order; -1
        // means no displayed record follows.
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it)
            (it->second < 0 ? atEnd : before[it->second]).push_back(it->first);
        std::vector<int32_t> merged;
        merged.reserve(kept.size() + fresh.size());
        for (int32_t rid : kept) {
            if (auto b = before.find(rid); b != before.end())
                merged.insert(merged.end(), b->second.begin(), b->second.end());
            merged.push_back(rid);
        }
        merged.insert(merged.end(), atEnd.begin(), atEnd.end());
        kept = std::move(merged);
    }
    rids_ = std::move(kept);
    remember(store);
}

// Needs remember to have run: known_ gives the table its size, and listed rids must lie within it.
void DisplayList::index() const
{
    if (indexed_) return;
    positions_.assign(known_.size(), 0);
    for (size_t i = 0; i < rids_.size(); ++i) positions_[static_cast<size_t>(rids_[i])] = static_cast<int32_t>(i + 1);
    indexed_ = true;
}

int DisplayList::positionOf(const RecordStore& store, int32_t rid) const
{
    sync(store);
    index();
    if (rid <= 0 || static_cast<size_t>(rid) >= positions_.size()) return 0;
    return positions_[static_cast<size_t>(rid)];
}

int32_t DisplayList::at(const RecordStore& store, int position) const
{
    sync(store);
    if (position < 1 || position > static_cast<int>(rids_.size())) return -1;
    return rids_[static_cast<size_t>(position - 1)];
}

}  // namespace qn::adl
