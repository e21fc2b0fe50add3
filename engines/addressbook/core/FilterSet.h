#pragma once
// Which records the filters let through: the condition filter (a result set
// built by the condition calls, or the selection), the group filter and the
// kana index. The set is kept by record id; records made later are not in it.
#include <cstdint>
#include <string>
#include <vector>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

// How a condition combines with the current condition filter.
enum class FilterMethod { New = 1, And = 2, Or = 3 };

struct TextCondition {
    int item = 0;
    std::u16string text;
    int match = 1;  // 1 contains, 2 not, 3 equals, 4 not, 5 starts, 6 not, 7 ends, 8 not
    unsigned fold = 0;  // FoldFlags
};

struct MimaiCondition {
    int item = 0;  // 163 + kind slot
    int side = 1;  // 1 send, 2 receive
    int match = 1;  // 1 ○, 2 not ○, 3 喪, 4 not 喪, 5 nothing, 6 anything
    int32_t year = 0;
};

struct MarkCondition {
    int item = 0;
    int position = 0;
    bool equal = true;
};

struct DateCondition {
    int item = 0;
    int level = 7;  // bits: 1 day, 2 month, 4 year
    int comparison = 1;  // 1 the date, 2 a range, 3 on or before, 4 on or after
    Date first;
    Date second;
};

struct ExistCondition {
    int item = 0;
    bool exists = true;
};

class FilterSet {
public:
    bool conditionOn() const { return conditionOn_; }
    bool inCondition(int32_t rid) const
    {
        return static_cast<size_t>(rid) < condition_.size() && condition_[static_cast<size_t>(rid)];
    }
    void setCondition(std::vector<uint8_t> byRid)
    {
        condition_ = std::move(byRid);
        conditionOn_ = true;
    }
    void clearCondition()
    {
        condition_.clear();
        conditionOn_ = false;
    }

    bool groupOn() const { return groupOn_; }
    const std::vector<int>& groupIds() const { return groupIds_; }
    bool groupAny() const { return groupAny_; }
    void setGroups(std::vector<int> stableIds, bool any)
    {
        groupIds_ = std::move(stableIds);
        groupAny_ = any;
        groupOn_ = true;
    }
    void clearGroups()
    {
        groupIds_.clear();
        groupOn_ = false;
    }

    int kanaRow() const { return kana_; }
    void setKanaRow(int row) { kana_ = row; }

    // 1 when a filter of a kind asked for is in force.
    bool active(bool group, bool condition, bool index) const
    {
        return (group && groupOn_) || (condition && conditionOn_) || (index && kana_ != 0);
    }

private:
    bool conditionOn_ = false;
    std::vector<uint8_t> condition_;
    bool groupOn_ = false;
    bool groupAny_ = false;
    std::vector<int> groupIds_;
    int kana_ = 0;
};

}  // namespace qn::adl
