#pragma once
// The phone lookup for one address tab of a record, as the address list's
// 電話番号検索 and the card's button beside the phone field run it: the tab's
// name (or company), reading, postal code, address line 1 and phone go into
// the lookup, and what the user confirmed comes back as the items to write.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

using AddressAssistItems = std::vector<std::pair<int, std::u16string>>;  // item, text, in write order

// False when the user cancelled or the lookup failed (items left empty).
// The record's own fields win over the lookup's unless the user asked to
// overwrite them.
bool RunAddressAssistDialog(HWND owner, int record, int tab, AddressAssistItems& items);
