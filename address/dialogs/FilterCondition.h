#pragma once
// What a filter by conditions is made of apart from its dialog: the kind of
// condition an item takes, the checks before a run, the date levels and the
// send/receive match list, the fuzzy options and the content-text history.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

enum class FilterConditionKind { kNone = 0, kText = 1, kSendRecv = 2, kMark = 3, kDate = 4 };

// Item kinds 1, 2, 9 text; 6 send/receive; 3 mark; 4 date; others none.
FilterConditionKind ConditionKindOf(int itemKind);

// False for an empty text or one of only half- and full-width spaces.
bool HasFilterText(const std::u16string& text);

struct FilterDay {
    int year = 0, month = 0, day = 0;
    bool operator==(const FilterDay&) const = default;
};

// A filter condition as the engine takes it: values under numbered keys.
class FilterMap {
public:
    FilterMap() : m_list(m_data.MakeAssoc()) {}
    FilterMap(const FilterMap&) = delete;
    FilterMap& operator=(const FilterMap&) = delete;
    FilterMap& Int(int key, int value);
    FilterMap& Text(int key, const std::u16string& value);
    // Year, month and day under first, first + 1 and first + 2.
    FilterMap& Date(int first, const FilterDay& date);
    const CSprData& Data() const { return m_data; }

private:
    CSprData m_data;
    qn::spr::Assoc& m_list;
};

// Date levels in list order (月, 月日, 年月日, 年月, 年, 日): the bits sent
// (1 day, 2 month, 4 year) for a 1-based position; 0 outside.
int DateLevelBits(int position);
// A range may run from first to second: the fields of the level compared
// year, month, day, a later one only when the earlier ones are equal.
bool DateRangeInOrder(int levelBits, const FilterDay& first, const FilterDay& second);

// The send/receive match list: the entries for a side (1 送, 2 受) and
// whether the item offers 喪.
std::vector<std::u16string> SendRecvMatchEntries(int side, bool mourning);
// The code sent for a 1-based list position.
int SendRecvMatchCode(int position, bool mourning);
// Where a chosen position goes when the 喪 entries appear or disappear.
int RemapSendRecvPosition(int position, bool hadMourning, bool mourning);

// 22 keys, 1 (ignore the difference) except 12 case, 13 width, 14 kana,
// which are 0 when the user asks for the difference to count.
CSprData BuildFuzzyOptions(bool matchCase, bool matchWidth, bool matchKana);

// The text moved (or put) in front; at most kMax texts, none twice.
constexpr std::size_t kFilterHistoryMax = 10;
void PushFilterHistory(std::vector<std::u16string>& history, const std::u16string& text);
