#pragma once
// The simple list print's four fixed item lists. The program stores them
// itself the first time they are missing, so that a user without the
// installation's initial settings still has them.
#include <array>
#include <string>
#include <vector>

#include "print/core/ListPrintSettings.h"

inline constexpr std::array<const char16_t*, 4> kSimpleListNames{u"住所録・自宅", u"住所録・勤務先", u"連絡先",
                                                                 u"ユーザー"};
// Only this one is edited (and stored at every edit).
inline constexpr char16_t kUserListName[] = u"ユーザー";

// True when the name is the user's list, whatever the case of its letters.
bool IsUserListName(const std::u16string& name);

// The list first stored under a fixed name: its printed columns in order,
// the number column 5 wide, the others at their default width (loading
// adds the book's other columns as not printed). Columns the book does not
// have are left out; empty for a name that is not fixed.
std::vector<ListPrintBlobEntry> SimpleListSeed(const std::u16string& name, const std::vector<std::int16_t>& columns,
                                               const ListPrintColumnLookup& lookup);
