#pragma once
// The groups of a book. Records hold stable group ids, callers see groups by
// their 1-based position in the list; a group keeps its id through renames
// and moves, so a new list never mixes up memberships.
#include <optional>
#include <string>
#include <vector>

#include "addressbook/core/RecordStore.h"

namespace qn::adl {

struct Group {
    int stableId = 0;
    std::u16string name;
    bool filterTick = false;
    bool bulkTick = false;
};

// One row of a group edit: a name replaces the group list, ticks alone only
// change ticks.
struct GroupEdit {
    int oldPosition = 0;  // 0: a new group
    std::optional<std::u16string> name;
    std::optional<bool> filterTick;
    std::optional<bool> bulkTick;
};

class GroupList {
public:
    void clear();
    // Groups read from a file; ids are never handed out twice.
    void load(std::vector<Group> groups, int nextId);
    const std::vector<Group>& list() const { return groups_; }
    int nextId() const { return nextId_; }
    int count() const { return static_cast<int>(groups_.size()); }

    // 1-based position of a stable id; 0 when no group has it.
    int position(int stableId) const;
    // The stable id at a position; 0 outside the list.
    int idAt(int position) const;
    // The stable id of the group with this name; 0 none.
    int idNamed(const std::u16string& name) const;
    // Adds a group without ticks at the end; its stable id.
    int append(const std::u16string& name);
    // Sorted positions of the groups a record belongs to.
    std::vector<int> positionsOf(const Record& r) const;

    // Whether an edit replaces the list (some row has a name).
    static bool Replaces(const std::vector<GroupEdit>& rows);
    // A new list, or new ticks; records lose the groups the list drops.
    // 0 or a failure code, with the list as it was.
    uint32_t edit(const std::vector<GroupEdit>& rows, RecordStore& records);
    uint32_t setInfo(int position, const GroupEdit& values);

private:
    std::vector<Group> groups_;
    int nextId_ = 1;
};

// The groups a record has after a bulk change by method 1 (add `ids`),
// 2 (remove them) or 3 (exactly them).
std::vector<int> ChangedMemberships(int method, const std::vector<int>& ids, const std::vector<int>& current);

}  // namespace qn::adl
