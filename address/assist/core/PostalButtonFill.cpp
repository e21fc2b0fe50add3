#include "address/assist/core/PostalButtonFill.h"

#include "postal/core/AddressNormalizer.h"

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

PostalButtonResult CodeFromAddress(const CPostalEntry& entry, PostalButtonFields& fields) {
    const CodeOfAddressAnswer answer = entry.CodeOfAddress(fields.line1, fields.line2);
    if (answer.status == LookupStatus::Found)
        fields.postalCode = answer.postalCode;
    return ResultOf(answer.status);
}

bool NoAddress(const PostalButtonFields& fields) { return fields.line1.empty() && fields.line2.empty(); }

}  // namespace

PostalButtonResult FillPostalButtonFields(const CPostalEntry& entry, PostalButtonFields& fields) {
    if (NoAddress(fields)) {
        if (fields.postalCode.empty())
            return PostalButtonResult::NothingFound;
        return AddressFromCode(entry, fields);
    }
    return CodeFromAddress(entry, fields);
}

PostalAutoFill FillAddressAfterCode(const CPostalEntry& entry, PostalButtonFields& fields) {
    if (!NoAddress(fields) || !postal::ParsePostalCode(fields.postalCode))
        return PostalAutoFill::Nothing;
    // A company the user typed is kept and no company is looked for.
    PostalButtonFields asked = fields;
    if (asked.company && !asked.company->empty())
        asked.company = nullptr;
    const PostalButtonResult result = AddressFromCode(entry, asked);
    if (result == PostalButtonResult::SeveralPlaces)
        return PostalAutoFill::SeveralPlaces;
    if (result != PostalButtonResult::Filled || asked.line1.empty())
        return PostalAutoFill::Nothing;
    fields.line1 = asked.line1;
    fields.line2 = asked.line2;
    return asked.company && !asked.company->empty() ? PostalAutoFill::CompanyAndAddress : PostalAutoFill::Address;
}

PostalAutoFill FillCodeAfterAddress(const CPostalEntry& entry, PostalButtonFields& fields) {
    if (!fields.postalCode.empty() || NoAddress(fields))
        return PostalAutoFill::Nothing;
    switch (CodeFromAddress(entry, fields)) {
    case PostalButtonResult::Filled: return PostalAutoFill::Code;
    case PostalButtonResult::SeveralPlaces: return PostalAutoFill::SeveralPlaces;
    default: return PostalAutoFill::Nothing;
    }
}

void FillChosenPlace(PostalButtonFields& fields, const ChosenPlace& place) {
    if (place.postalCode.empty())
        return;
    if (fields.line1.empty() && fields.line2.empty())
        fields.line1 = CutAtParenthesis(place.address).value_or(place.address);
    fields.postalCode = place.postalCode;
}

}  // namespace qn::assist
