/*
 * Supplies the first contents of the simple print's fixed item lists. A name is turned into a
 * fixed sequence of column ids, which is then reduced to the columns the book has and given
 * widths, ready to be stored as blob entries.
 */
#include "print/core/ListPrintSimpleLists.h"

#include <algorithm>
#include <cwctype>

namespace {

// Item ids of the book's standard columns.
constexpr std::int16_t kName = 14, kReading = 15;
constexpr std::int16_t kHomePostal = 33, kHomeLine1 = 34, kHomeLine2 = 35, kHomePhone = 37, kHomeFax = 38,
                       kHomeMobile = 39, kHomeMail = 42;
constexpr std::int16_t kCompany = 46, kDepartment = 47, kWorkPostal = 49, kWorkLine1 = 50, kWorkLine2 = 51,
                       kWorkPhone = 53;
constexpr std::int16_t kNumber = CListPrintItem::kNumberColumn;

std::vector<std::int16_t> PrintedOf(const std::u16string& name)
{
    // The user's list starts with the same columns as the first fixed list. It is matched whatever
    // the case of its letters, while the other names must match exactly.
    if (name == kSimpleListNames[0] || IsUserListName(name))
        return {kNumber, kName, kHomePostal, kHomeLine1, kHomeLine2, kHomePhone};
    if (name == kSimpleListNames[1])
        return {kNumber, kName, kCompany, kDepartment, kWorkPostal, kWorkLine1, kWorkLine2, kWorkPhone};
    if (name == kSimpleListNames[2])
        return {kNumber, kName, kReading, kHomePhone, kHomeFax, kHomeMobile, kHomeMail};
    return {};
}

}  // namespace

bool IsUserListName(const std::u16string& name)
{
    const std::u16string user = kUserListName;
    // The sizes are compared first because std::equal takes the length from name alone and would
    // otherwise read past the end of user. The folding by towlower follows the C locale.
    return name.size() == user.size() &&
           std::equal(name.begin(), name.end(), user.begin(), [](char16_t a, char16_t b) {
               return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
           });
}

std::vector<ListPrintBlobEntry> SimpleListSeed(const std::u16string& name, const std::vector<std::int16_t>& columns,
                                               const ListPrintColumnLookup& lookup)
{
    std::vector<ListPrintBlobEntry> entries;
    const std::vector<std::int16_t> printed = PrintedOf(name);
    if (printed.empty())
        return entries;
    auto widthOf = [&](std::int16_t id) {
        ListPrintColumnInfo info;
        // A column the lookup does not know gets width 0. The number column is never looked up, as
        // it does not belong to the book.
        return id == kNumber ? 5 : lookup(id, info) ? info.width : 0;
    };
    for (std::int16_t id : printed)
        if (id == kNumber || std::find(columns.begin(), columns.end(), id) != columns.end())
            entries.push_back({id, true, static_cast<std::uint16_t>(widthOf(id))});
    return entries;
}
