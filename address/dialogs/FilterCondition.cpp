#include "address/dialogs/FilterCondition.h"

#include <algorithm>

namespace {

constexpr int kFilterDay = 1, kFilterMonth = 2, kFilterYear = 4;
constexpr int kFilterLevelBits[] = {kFilterMonth, kFilterMonth | kFilterDay, kFilterYear | kFilterMonth | kFilterDay, kFilterYear | kFilterMonth, kFilterYear, kFilterDay};
constexpr int kFilterFuzzyKeys = 22, kFilterCaseKey = 12, kFilterWidthKey = 13, kFilterKanaKey = 14;

}  // namespace

FilterMap& FilterMap::Int(int key, int value)
{
    m_list.Insert(qn::spr::Key::Int(key)).SetLong(value);
    return *this;
}

FilterMap& FilterMap::Text(int key, const std::u16string& value)
{
    m_list.Insert(qn::spr::Key::Int(key)).SetText(value);
    return *this;
}

FilterMap& FilterMap::Date(int first, const FilterDay& date)
{
    return Int(first, date.year).Int(first + 1, date.month).Int(first + 2, date.day);
}

FilterConditionKind ConditionKindOf(int itemKind)
{
    switch (itemKind) {
    case 1:
    case 2:
    case 9: return FilterConditionKind::kText;
    case 6: return FilterConditionKind::kSendRecv;
    case 3: return FilterConditionKind::kMark;
    case 4: return FilterConditionKind::kDate;
    default: return FilterConditionKind::kNone;
    }
}

bool HasFilterText(const std::u16string& text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u' ' && c != u'\u3000'; });
}

int DateLevelBits(int position)
{
    return position >= 1 && position <= 6 ? kFilterLevelBits[position - 1] : 0;
}

bool DateRangeInOrder(int levelBits, const FilterDay& first, const FilterDay& second)
{
    const std::pair<int, int> fields[] = {{kFilterYear, second.year - first.year},
                                          {kFilterMonth, second.month - first.month},
                                          {kFilterDay, second.day - first.day}};
    for (const auto& [bit, difference] : fields) {
        if ((levelBits & bit) == 0 || difference == 0)
            continue;
        return difference > 0;
    }
    return true;
}

std::vector<std::u16string> SendRecvMatchEntries(int side, bool mourning)
{
    const std::u16string word = side == 2 ? u"受" : u"送";
    std::vector<std::u16string> entries{word, word + u"以外"};
    if (mourning) {
        entries.emplace_back(u"喪");
        entries.emplace_back(u"喪以外");
    }
    entries.emplace_back(u"記録なし");
    entries.emplace_back(u"記録なし以外");
    return entries;
}

int SendRecvMatchCode(int position, bool mourning)
{
    return !mourning && position > 2 ? position + 2 : position;
}

int RemapSendRecvPosition(int position, bool hadMourning, bool mourning)
{
    if (hadMourning && !mourning)
        return position <= 2 ? position : position <= 4 ? 1 : position - 2;
    if (!hadMourning && mourning)
        return position <= 2 ? position : position + 2;
    return position;
}

CSprData BuildFuzzyOptions(bool matchCase, bool matchWidth, bool matchKana)
{
    CSprData options;
    auto& list = options.MakeAssoc();
    for (int key = 1; key <= kFilterFuzzyKeys; ++key) {
        const bool counts = (key == kFilterCaseKey && matchCase) || (key == kFilterWidthKey && matchWidth) || (key == kFilterKanaKey && matchKana);
        list.Insert(qn::spr::Key::Int(key)).SetLong(counts ? 0 : 1);
    }
    return options;
}

void PushFilterHistory(std::vector<std::u16string>& history, const std::u16string& text)
{
    if (text.empty())
        return;
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    history.insert(history.begin(), text);
    if (history.size() > kFilterHistoryMax)
        history.resize(kFilterHistoryMax);
}
