#pragma once
// The phone-number lookup: from a record's phone number, the area-code search
// names the place, and the address and its postal code are filled from it.
// No phone-book dictionary can be chosen here, so every lookup goes to the
// area-code search.
#include <windows.h>

#include "address/assist/core/PhoneLookupSteps.h"

// 1 when out was filled and confirmed, 0 otherwise.
int LookupPhoneNumber(HWND owner, qn::assist::PhoneLookupRecord& in, qn::assist::PhoneLookupRecord& out);
