#include "address/assist/core/PostalEntry.h"

#include "address/assist/core/AreaCodeRows.h"

#include <algorithm>

#include "address/assist/core/AddressMerge.h"
#include "postal/core/PostalSearch.h"
#include "postal/core/ZipLibrary.h"
#include "postal/core/ZipLookup.h"

namespace qn::assist {

namespace {

using postal::CZipLibrary;
using postal::CZipLookup;

std::u16string WithoutRemark(std::u16string_view text) {
    auto cut = CutAtParenthesis(text);
    return cut ? *cut : std::u16string(text);
}

// The places of one code, as the card would write them.
std::vector<PlaceCandidate> PlacesOfCode(const CZipLookup& lookup, std::u16string_view code, bool withPref) {
    postal::SearchRequest request;
    request.code = code;
    request.kind = postal::SearchKind::CodeToAddress;
    request.withPref = withPref;
    std::vector<PlaceCandidate> places;
    for (const postal::SearchRow& row : postal::SearchPostal(lookup, request)) {
        const std::u16string full = row.address1 + row.address2;
        const std::u16string address = WithoutRemark(full);
        PlaceCandidate place{postal::FormatPostalCode(row.code), address, full.substr(address.size())};
        if (std::find_if(places.begin(), places.end(), [&](const PlaceCandidate& p) {
                return p.address == place.address && p.remark == place.remark;
            }) == places.end())
            places.push_back(std::move(place));
    }
    return places;
}

// The dictionary's address D split the way the user split address 1 and 2.
void SplitLikeTheUser(std::u16string_view d, std::u16string_view address1, std::u16string_view address2,
                      CodeOfAddressAnswer& answer) {
    if (d.empty()) {
        answer.address1 = address1;
        answer.address2 = address2;
    } else if (address2.empty()) {
        answer.address1 = d;
    } else if (address1.empty()) {
        answer.address2 = d;
    } else if (const std::size_t at = d.find(address2); at != std::u16string_view::npos) {
        answer.address1 = d.substr(0, at);
        answer.address2 = d.substr(at);
    } else {
        answer.address1 = d;
        answer.address2 = address2;
    }
}

}  // namespace

template <class Body>
auto CPostalEntry::WithDictionary(Body&& body, decltype(body(std::declval<const CZipLookup&>())) closed) const {
    CZipLibrary& library = CZipLibrary::Instance();
    if (library.Open(folder_) != 0)
        return closed;
    struct CloseAtEnd {
        CZipLibrary& library;
        ~CloseAtEnd() { library.Close(); }
    } closeAtEnd{library};
    const CZipLookup* lookup = library.Lookup();
    return lookup ? body(*lookup) : closed;
}

AddressOfCodeAnswer CPostalEntry::AddressOfCode(std::u16string_view postalCode) const {
    AddressOfCodeAnswer noDictionary;
    noDictionary.status = LookupStatus::NoDictionary;
    if (postalCode.empty())
        return {};
    return WithDictionary(
        [&](const CZipLookup& lookup) {
            AddressOfCodeAnswer answer;
            const auto address = lookup.AddressOfCode(postalCode, options_.withPrefecture);
            if (!address)
                return answer;
            answer.status = LookupStatus::Found;
            answer.address = WithoutRemark(*address);
            answer.candidates = PlacesOfCode(lookup, postalCode, options_.withPrefecture);
            if (answer.candidates.size() == 1)
                answer.candidates.clear();
            return answer;
        },
        noDictionary);
}

CodeOfAddressAnswer CPostalEntry::CodeOfAddress(std::u16string_view address1, std::u16string_view address2) const {
    const std::u16string joined = std::u16string(address1) + std::u16string(address2);
    CodeOfAddressAnswer noDictionary;
    noDictionary.status = LookupStatus::NoDictionary;
    if (joined.empty())
        return {};
    return WithDictionary(
        [&](const CZipLookup& lookup) {
            CodeOfAddressAnswer answer;
            const postal::CodeAnswer found = lookup.CodeOfAddress(joined, options_.withPrefecture, false);
            if (found.status == postal::CodeStatus::SeveralPlaces) {
                answer.status = LookupStatus::SeveralPlaces;
                for (std::uint32_t code : found.candidates)
                    for (PlaceCandidate& place : PlacesOfCode(lookup, postal::FormatPostalCode(code),
                                                              options_.withPrefecture))
                        answer.candidates.push_back(std::move(place));
                return answer;
            }
            if (!found.Found())
                return answer;
            answer.status = LookupStatus::Found;
            answer.postalCode = postal::FormatPostalCode(found.code);
            SplitLikeTheUser(found.address, address1, address2, answer);
            return answer;
        },
        noDictionary);
}

std::optional<std::u16string> CPostalEntry::CodeOfAddressSimple(std::u16string_view address) const {
    if (address.empty())
        return std::nullopt;
    return WithDictionary(
        [&](const CZipLookup& lookup) -> std::optional<std::u16string> {
            const postal::CodeAnswer found = lookup.CodeOfAddress(address, true, true);
            if (!found.Found())
                return std::nullopt;
            return postal::FormatPostalCode(found.code);
        },
        std::nullopt);
}

std::optional<CompanyAnswer> CPostalEntry::CompanyOfCode(std::u16string_view postalCode) const {
    if (postalCode.empty())
        return std::nullopt;
    return WithDictionary(
        [&](const CZipLookup& lookup) -> std::optional<CompanyAnswer> {
            const auto corp = lookup.CorpOfCode(postalCode, options_.withPrefecture, options_.abbreviateCompanies);
            if (!corp)
                return std::nullopt;
            return CompanyAnswer{corp->name, WithoutRemark(corp->address1), corp->address2};
        },
        std::nullopt);
}

std::optional<std::u16string> CPostalEntry::Merge(std::u16string_view user, std::u16string_view dictionary) const {
    return WithDictionary(
        [&](const CZipLookup& lookup) { return MergeAddress(&lookup, user, dictionary); },
        MergeAddress(nullptr, user, dictionary));
}

std::vector<std::u16string> CPostalEntry::AreaRows(const std::vector<const AreaCodeArea*>& areas,
                                                 bool withPrefecture) const {
    return WithDictionary([&](const CZipLookup& lookup) { return AreaCodeRows(&lookup, areas, withPrefecture); },
                          AreaCodeRows(nullptr, areas, withPrefecture));
}

}  // namespace qn::assist
