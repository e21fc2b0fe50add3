#include "address/assist/core/PostalButtonFill.h"

namespace qn::assist {
namespace {

PostalButtonResult ResultOf(LookupStatus status) {
    switch (status) {
    case LookupStatus::Found: return PostalButtonResult::Filled;
    case LookupStatus::SeveralPlaces: return PostalButtonResult::SeveralPlaces;
    case LookupStatus::NoDictionary: return PostalButtonResult::NoDictionary;
    case LookupStatus::NotFound: break;
    }
    return PostalButtonResult::NothingFound;
}

PostalButtonResult AddressFromCode(const CPostalEntry& entry, PostalButtonFields& fields) {
    if (fields.company) {
        if (std::optional<CompanyAnswer> company = entry.CompanyOfCode(fields.postalCode)) {
            // Only reached with both lines empty.
            fields.line1 = company->address1;
            fields.line2 = company->address2;
            if (fields.company->empty())
                *fields.company = company->name;
            return PostalButtonResult::Filled;
        }
    }
    const AddressOfCodeAnswer answer = entry.AddressOfCode(fields.postalCode);
    // A shared code's answer is only what its places have in common.
    if (answer.candidates.size() > 1)
        return PostalButtonResult::SeveralPlaces;
    if (answer.status == LookupStatus::Found)
        fields.line1 = answer.address;
    return ResultOf(answer.status);
}

}  // namespace

PostalButtonResult FillPostalButtonFields(const CPostalEntry& entry, PostalButtonFields& fields) {
    if (fields.line1.empty() && fields.line2.empty()) {
        if (fields.postalCode.empty())
            return PostalButtonResult::NothingFound;
        return AddressFromCode(entry, fields);
    }
    const CodeOfAddressAnswer answer = entry.CodeOfAddress(fields.line1, fields.line2);
    if (answer.status == LookupStatus::Found)
        fields.postalCode = answer.postalCode;
    return ResultOf(answer.status);
}

void FillChosenPlace(PostalButtonFields& fields, const ChosenPlace& place) {
    if (place.postalCode.empty())
        return;
    if (fields.line1.empty() && fields.line2.empty())
        fields.line1 = CutAtParenthesis(place.address).value_or(place.address);
    fields.postalCode = place.postalCode;
}

}  // namespace qn::assist
