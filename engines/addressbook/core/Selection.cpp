/*
 * Flag changes keep a running count in step and mark the numbered list stale. The list is rebuilt
 * only when at() is asked and finds it stale, or finds that the store's or display list's counter
 * has moved.
 */
#include "addressbook/core/Selection.h"

namespace qn::adl {

void Selection::reset()
{
    count_ = 0;
    valid_ = false;
}

void Selection::set(Record& r, bool on)
{
    // An unchanged flag must not touch the count, so repeated calls are harmless.
    if (r.selected == on) return;
    r.selected = on;
    count_ += on ? 1 : -1;
    valid_ = false;
}

void Selection::forget(const Record& r)
{
    if (r.selected) --count_;
    valid_ = false;
}

void Selection::selectAll(RecordStore& records, const DisplayList& list)
{
    for (int32_t rid : list.rids(records)) set(*records.find(rid), true);
}

void Selection::clear(RecordStore& records)
{
    if (count_ == 0) return;
    for (int32_t rid : records.order()) set(*records.find(rid), false);
}

int32_t Selection::at(int n, const RecordStore& records, const DisplayList& list) const
{
    if (!valid_ || changes_ != records.changes() || arrangement_ != list.arrangements()) {
        list_.clear();
        for (int32_t rid : list.rids(records))
            if (records.find(rid)->selected) list_.push_back(rid);
        // Hidden records are searched for only when the displayed ones fall short of count_, so
        // the count must match the flags.
        if (static_cast<int>(list_.size()) < count_)
            for (int32_t rid : records.order())
                if (records.find(rid)->selected && !list.shows(records, rid)) list_.push_back(rid);
        valid_ = true;
        changes_ = records.changes();
        arrangement_ = list.arrangements();
    }
    if (n < 1 || n > static_cast<int>(list_.size())) return -1;
    return list_[static_cast<size_t>(n - 1)];
}

}  // namespace qn::adl
