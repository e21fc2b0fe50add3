/*
 * Keeps the groups of a book as an ordered list in which position is the index plus one, while
 * records refer to groups by stable id. Lookups translate between the two by scanning the list. An
 * edit either changes ticks in place or builds a whole new list, and in the second case also takes
 * the ids of dropped groups out of the records.
 */
#include "addressbook/core/GroupList.h"

#include <algorithm>
#include <unordered_set>

#include "addressbook/core/TextCut.h"

namespace qn::adl {

void GroupList::clear()
{
    groups_.clear();
    nextId_ = 1;
}

void GroupList::load(std::vector<Group> groups, int nextId)
{
    groups_ = std::move(groups);
    int maxId = 0;
    for (const Group& g : groups_) maxId = std::max(maxId, g.stableId);
    // The larger of the two wins, so a stored number that lags behind cannot repeat an id: nextId
    // 3 with a highest id of 7 gives 8.
    nextId_ = std::max(nextId, maxId + 1);
}

int GroupList::position(int stableId) const
{
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].stableId == stableId) return static_cast<int>(i) + 1;
    return 0;
}

int GroupList::idAt(int position) const
{
    return position >= 1 && position <= count() ? groups_[static_cast<size_t>(position - 1)].stableId : 0;
}

int GroupList::idNamed(const std::u16string& name) const
{
    for (const Group& g : groups_)
        if (g.name == name) return g.stableId;
    return 0;
}

int GroupList::append(const std::u16string& name)
{
    groups_.push_back(Group{nextId_++, name, false, false});
    return groups_.back().stableId;
}

std::vector<int> GroupList::positionsOf(const Record& r) const
{
    std::vector<int> positions;
    // An id that no group has yields position 0 and is left out.
    for (int id : r.groups)
        if (int p = position(id)) positions.push_back(p);
    std::sort(positions.begin(), positions.end());
    return positions;
}

bool GroupList::Replaces(const std::vector<GroupEdit>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const GroupEdit& r) { return r.name.has_value(); });
}

uint32_t GroupList::edit(const std::vector<GroupEdit>& rows, RecordStore& records)
{
    if (!Replaces(rows)) {
        // All positions are checked before the first tick is set, so a bad row leaves every group
        // unchanged.
        for (const GroupEdit& row : rows)
            if (row.oldPosition < 1 || row.oldPosition > count()) return kErrGeneral;
        for (const GroupEdit& row : rows) setInfo(row.oldPosition, row);
        return 0;
    }
    if (rows.size() > static_cast<size_t>(kMaxGroups)) return kErrGroupLimit;
    std::vector<Group> list;
    // A local counter and list take the changes; a refusal on any row returns before groups_,
    // nextId_ or the records are touched.
    int nextId = nextId_;
    for (const GroupEdit& row : rows) {
        if (!row.name || row.name->empty()) return kErrGeneral;
        Group g;
        if (row.oldPosition > 0) {
            if (row.oldPosition > count()) return kErrGeneral;
            g = groups_[static_cast<size_t>(row.oldPosition - 1)];
        } else {
            g.stableId = nextId++;
        }
        g.name = *row.name;
        CutAtCharacter(g.name, kMaxGroupName);
        if (row.filterTick) g.filterTick = *row.filterTick;
        if (row.bulkTick) g.bulkTick = *row.bulkTick;
        // Compared after the cut, so names that differ only beyond kMaxGroupName clash. Only the
        // new list is searched, which lets two groups swap names; the id test refuses an old
        // position used twice.
        for (const Group& other : list)
            if (other.name == g.name || other.stableId == g.stableId) return kErrGeneral;
        list.push_back(std::move(g));
    }
    std::unordered_set<int> kept;
    for (const Group& g : list) kept.insert(g.stableId);
    // Without drops, kept holds all old ids plus the new ones, and the records need no pass. Three
    // groups with one dropped and one added give 3 < 3 + 1, so the records are swept.
    if (kept.size() < groups_.size() + static_cast<size_t>(nextId - nextId_)) {
        for (int32_t rid : records.order()) {
            auto& gs = records.find(rid)->groups;
            gs.erase(std::remove_if(gs.begin(), gs.end(), [&](int id) { return !kept.count(id); }), gs.end());
        }
    }
    groups_ = std::move(list);
    nextId_ = nextId;
    return 0;
}

uint32_t GroupList::setInfo(int position, const GroupEdit& values)
{
    if (position < 1 || position > count()) return kErrGeneral;
    Group& g = groups_[static_cast<size_t>(position - 1)];
    // The name is settled before the ticks, so a refused name changes nothing; a group may be
    // given its own name again.
    if (values.name) {
        std::u16string name = *values.name;
        CutAtCharacter(name, kMaxGroupName);
        if (name.empty()) return kErrGeneral;
        for (const Group& other : groups_)
            if (&other != &g && other.name == name) return kErrGeneral;
        g.name = std::move(name);
    }
    if (values.filterTick) g.filterTick = *values.filterTick;
    if (values.bulkTick) g.bulkTick = *values.bulkTick;
    return 0;
}

// With current 1, 2 and ids 2, 3, method 1 gives 1, 2, 3, method 2 gives 1 and method 3 gives 2,
// 3. Other methods return current unchanged.
std::vector<int> ChangedMemberships(int method, const std::vector<int>& ids, const std::vector<int>& current)
{
    std::vector<int> next = method == 3 ? ids : current;
    for (int id : ids) {
        auto it = std::find(next.begin(), next.end(), id);
        if (method == 1 && it == next.end()) next.push_back(id);
        if (method == 2 && it != next.end()) next.erase(it);
    }
    return next;
}

}  // namespace qn::adl
