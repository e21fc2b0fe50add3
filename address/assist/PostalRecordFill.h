#pragma once
// The postal code and the address filled in as the user types, over a
// record: the card and the list call these after they wrote an item of an
// address tab. Only the side the user left empty is written, in one undo
// step; where several places fit, the user chooses in the postal-code dialog.
#include <cstdint>

enum PostalRecordFill : int { kPostalFillNothing = 0, kPostalFillAddress = 1, kPostalFillCompany = 2 };

// After the postal code of its tab was written: the address line 1 of a
// complete code where both lines are empty (a business code on a tab with an
// empty company: the company and both lines, the company offered in its list
// next time). kPostalFillNothing, kPostalFillAddress or kPostalFillCompany.
int FillAddressFromPostalCode(std::int32_t rid, int postalItem, int origin, bool offerChoice);

// After an address line of the tab was written: the tab's postal code from
// both lines where it has none; the lines stay as typed. True when written.
bool FillPostalCodeFromAddress(std::int32_t rid, int tab, int origin, bool offerChoice);
