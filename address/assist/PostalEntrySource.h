#pragma once
// The card's postal lookups over the installed postal dictionary (the setup
// folder "QndicZipscdic") with the user's options of the postal-code dialog.
// The pages call this when a postal code or an address was typed:
//   ProgramPostalEntry().AddressOfCode(code), .CodeOfAddress(line1, line2).
#include "address/assist/core/PostalEntry.h"

qn::assist::CPostalEntry ProgramPostalEntry();
