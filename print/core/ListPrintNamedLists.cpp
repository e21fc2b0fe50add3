/*
 * Builds the entries of a name list, decides which one is selected and what may be done with it,
 * and sorts columns into printed and not printed items. Special names are told apart by exact
 * comparison in ListPrintListKindOf, which the button states rely on. A selected index is a
 * position in the entries vector, so it has to be found again once ListPrintNameEntries has built
 * a new one.
 */
#include "print/core/ListPrintNamedLists.h"

#include <algorithm>

namespace {

char16_t Lower(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    // Full-width Latin letters too: names are typed either way.
    if (c >= u'Ａ' && c <= u'Ｚ')
        return static_cast<char16_t>(c - u'Ａ' + u'ａ');
    return c;
}

}  // namespace

ListPrintListKind ListPrintListKindOf(const std::u16string& name)
{
    if (name == kShownColumnsList)
        return ListPrintListKind::kShownColumns;
    if (name == kInitialList)
        return ListPrintListKind::kInitial;
    if (name == kPreviousList)
        return ListPrintListKind::kPrevious;
    return ListPrintListKind::kOrdinary;
}

bool IsSpecialListPrintName(const std::u16string& name)
{
    return ListPrintListKindOf(name) != ListPrintListKind::kOrdinary;
}

std::vector<std::u16string> ListPrintNameEntries(bool previousStored, const std::vector<std::u16string>& stored)
{
    std::vector<std::u16string> entries;
    if (previousStored)
        entries.push_back(kPreviousList);
    entries.push_back(kShownColumnsList);
    // A stored list under either of these special names is passed over here, so neither can appear
    // twice.
    for (const std::u16string& name : stored)
        if (name != kPreviousList && name != kShownColumnsList)
            entries.push_back(name);
    return entries;
}

int PreselectedListPrintName(const std::vector<std::u16string>& entries, const std::u16string& lastUsed)
{
    // The initial list is not looked up: it selects the first entry, as does a name that is not
    // found.
    if (lastUsed == kInitialList)
        return entries.empty() ? -1 : 0;
    const auto found = std::find(entries.begin(), entries.end(), lastUsed);
    if (found != entries.end())
        return static_cast<int>(found - entries.begin());
    return entries.empty() ? -1 : 0;
}

int FindListPrintName(const std::vector<std::u16string>& entries, const std::u16string& name)
{
    // The length test has to come first, because std::equal reads as many characters from the
    // entry as name has. Half-width and full-width letters stay different from each other.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].size() == name.size() &&
            std::equal(name.begin(), name.end(), entries[i].begin(),
                       [](char16_t a, char16_t b) { return Lower(a) == Lower(b); }))
            return static_cast<int>(i);
    return -1;
}

ListPrintNameButtons ListPrintNameButtonsOf(const std::vector<std::u16string>& entries, int selected)
{
    ListPrintNameButtons buttons;
    const bool ordinary = selected >= 0 && selected < static_cast<int>(entries.size()) &&
                          !IsSpecialListPrintName(entries[static_cast<std::size_t>(selected)]);
    buttons.store = buttons.remove = ordinary;
    // The special entries count towards the limit too.
    buttons.registerNew = static_cast<int>(entries.size()) < kMaxListPrintNames;
    return buttons;
}

void FillShownColumnItems(const std::vector<std::int16_t>& columns, const ListPrintColumnLookup& lookup,
                          CListPrintItemArray& printed, CListPrintItemArray& notPrinted)
{
    printed.clear();
    notPrinted.clear();
    printed.push_back({CListPrintItem::kNumberColumn, 5, u"No."});
    for (std::int16_t id : columns) {
        ListPrintColumnInfo info;
        // Columns the lookup rejects, or with any other shown value, go into neither list.
        if (!lookup(id, info) || (info.shown != 0 && info.shown != 1))
            continue;
        // A negative width becomes 0; cast directly, -1 would turn into 65535.
        CListPrintItem item{id, static_cast<std::uint16_t>(std::max(0, info.width)), info.name};
        (info.shown == 1 ? printed : notPrinted).push_back(std::move(item));
    }
}
