#pragma once
// The address page's 〒⇔住所 button: with no address typed, the postal code
// fills it in (a business code on a company tab its company too); with an
// address typed, the address gives its postal code and the user's lines stay
// as they are, house number and building included. Nothing typed by the user
// is ever overwritten, and a lookup that finds several places decides nothing.
#include <string>

#include "address/assist/core/AddressMerge.h"
#include "address/assist/core/PostalEntry.h"

namespace qn::assist {

struct PostalButtonFields {
    std::u16string postalCode, line1, line2;
    std::u16string* company = nullptr;  // null where the tab has no company item
};

enum class PostalButtonResult {
    Filled,
    NothingFound,
    SeveralPlaces,  // the choice of place is the user's: nothing written
    NoDictionary,
};

// A code shared by several places and an address that names several give
// SeveralPlaces with nothing written: the choice is the user's.
PostalButtonResult FillPostalButtonFields(const CPostalEntry& entry, PostalButtonFields& fields);

// The place the user chose where several fit: its code goes in, and where
// no address was typed its address too (without the dictionary's remark).
struct ChosenPlace {
    std::u16string postalCode;
    std::u16string address;
};
void FillChosenPlace(PostalButtonFields& fields, const ChosenPlace& place);

// The fills while typing, after the card or the list wrote a postal code or
// an address line: only the side the user left empty is filled.
enum class PostalAutoFill {
    Nothing,
    Address,            // line 1 from the code
    CompanyAndAddress,  // a business code on a company tab whose company was empty
    Code,               // the code from the lines, which stay as typed
    SeveralPlaces,      // the choice of place is the user's: nothing written
};
// A complete code (seven digits) with both lines empty.
PostalAutoFill FillAddressAfterCode(const CPostalEntry& entry, PostalButtonFields& fields);
// An empty code with an address typed.
PostalAutoFill FillCodeAfterAddress(const CPostalEntry& entry, PostalButtonFields& fields);

}  // namespace qn::assist
