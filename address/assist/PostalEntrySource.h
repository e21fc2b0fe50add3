#pragma once
// The card's postal lookups over the installed postal dictionary (the setup
// folder "QndicZipscdic", else the one beside the program) with the user's options of the postal-code dialog.
// The pages call this when a postal code or an address was typed:
//   ProgramPostalEntry().AddressOfCode(code), .CodeOfAddress(line1, line2).
#include "address/assist/core/PostalButtonFill.h"
#include "address/assist/core/PostalEntry.h"

qn::assist::CPostalEntry ProgramPostalEntry();

struct CardPostalFill;

// The address page's postal-code button over the installed dictionary; false
// when nothing was found or the place is the user's to choose.
bool FillCardPostalFields(CardPostalFill& fill);

// The sender screen's 郵便番号検索: as the button above, and where nothing
// was found the postal-code dialog opens for the user's own search.
bool SearchPostalFields(CardPostalFill& fill);

// The fills while typing (FillAddressAfterCode after a postal code was
// entered, else FillCodeAfterAddress); where several places fit and
// offerChoice is set, the postal-code dialog lists them for the user to
// choose (cancelled: Nothing), else SeveralPlaces with nothing written.
qn::assist::PostalAutoFill FillPostalAfterEntry(qn::assist::PostalButtonFields& fields, bool codeEntered,
                                                bool offerChoice);
