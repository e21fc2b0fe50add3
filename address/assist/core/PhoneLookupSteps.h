#pragma once
// The steps of the phone-number lookup that decide what the area-code search
// is given and what number comes back from it.
#include <string>
#include <string_view>

namespace qn::assist {

// The record a lookup starts from and the one it fills.
struct PhoneLookupRecord {
    enum Kind { kUndetermined = 0, kPerson = 1, kCompany = 2 };
    std::u16string reading, name, postalCode, address, phone;
    int kind = kUndetermined;
    bool overwrite = false;
    std::u16string enteredPhone;  // the number as typed, when a renumbering replaced it
};

// A number in half width (full-width digits and hyphens as typed in Japanese).
std::u16string HalfWidthPhone(std::u16string_view number);
// A half-width number as bytes; anything else than ASCII becomes "?", which
// no digit group takes up.
std::string PhoneAscii(std::u16string_view number);

// The number's groups for the area-code search: the first two go into the
// search's fields, the third is kept for the subscriber digits.
struct AreaSearchGroups {
    std::string first, second, third;
    bool separated = false;  // the user wrote separators
    std::string digits;      // all the digits, in order
};
AreaSearchGroups PrepareAreaSearchGroups(std::string_view halfWidthNumber);

// The search's key: the first field, "-" and the second when there is one.
std::string AreaSearchKey(std::string_view first, std::string_view second);

// The whole number after the search: the area code and exchange it found,
// and, while that is shorter than eight characters, "-" and the subscriber
// digits as typed (nothing is appended when there are none).
std::string NumberAfterAreaSearch(std::string_view found, const AreaSearchGroups& groups);

// Fields the record already had win over the lookup's (the overwrite box off).
void KeepEnteredFields(const PhoneLookupRecord& in, PhoneLookupRecord& out);

}  // namespace qn::assist
