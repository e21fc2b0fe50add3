/*
 * Builds the menu items whose texts come from the listing, and explains them in the status bar. A
 * command is a base number plus an index: PlaceMenuItems and SortMenuItems add the base, and
 * BuiltItemStatus subtracts it to find the name again.
 */
#include "filer/core/ListMenuItems.h"

namespace filer {
namespace {

constexpr char16_t kAscending[] = u"昇順";
constexpr char16_t kDescending[] = u"降順";

// The limit keeps the command ranges apart: 60225 less 60215 is 10, which a long list of places
// would otherwise accept as a place.
const std::u16string* NameAt(const std::vector<std::u16string>& names, int index, int limit)
{
    if (index < 0 || index >= limit || index >= int(names.size()))
        return nullptr;
    return &names[std::size_t(index)];
}

}  // namespace

std::u16string MenuSafeText(std::u16string_view name)
{
    std::u16string text;
    text.reserve(name.size());
    for (char16_t c : name) {
        text += c;
        if (c == u'&')
            text += u'&';
    }
    return text;
}

std::vector<BuiltMenuItem> PlaceMenuItems(const std::vector<std::u16string>& placeNames)
{
    std::vector<BuiltMenuItem> items;
    // The limit of nine also keeps the access key a single digit: index 1 gives command 60216 and
    // "&2 ".
    for (int i = 0; i < int(placeNames.size()) && i < kMaxPlaceItems; ++i)
        items.push_back({kCmdFirstPlace + i, u"&" + std::u16string(1, char16_t(u'1' + i)) + u" " +
                                                 MenuSafeText(placeNames[std::size_t(i)])});
    return items;
}

std::vector<BuiltMenuItem> SortMenuItems(const std::vector<std::u16string>& columnNames, int currentColumn)
{
    std::vector<BuiltMenuItem> items;
    // A currentColumn outside the list marks no item.
    for (int i = 0; i < int(columnNames.size()) && i < kMaxSortItems; ++i)
        items.push_back({kCmdFirstSortColumn + i, MenuSafeText(columnNames[std::size_t(i)]), i == currentColumn});
    return items;
}

std::u16string ReverseSortText(bool descending)
{
    // The words are swapped on purpose: a descending list is offered the ascending order.
    return std::u16string(descending ? kAscending : kDescending) + u"にする(&S)";
}

std::u16string BuiltItemStatus(int command, const std::vector<std::u16string>& placeNames,
                               const std::vector<std::u16string>& columnNames, int currentColumn, bool descending)
{
    // The status text takes the name as it is, without the doubled "&" of the menu.
    if (const auto* place = NameAt(placeNames, command - kCmdFirstPlace, kMaxPlaceItems))
        return *place + u" に移動します。";
    if (const auto* column = NameAt(columnNames, command - kCmdFirstSortColumn, kMaxSortItems))
        return *column + u"順に並べ替えます。";
    if (command == kCmdReverseSort) {
        const auto* column = NameAt(columnNames, currentColumn, kMaxSortItems);
        if (!column)
            return {};
        return *column + u"の" + (descending ? kAscending : kDescending) + u"に並べ替えます。";
    }
    return {};
}

}  // namespace filer
