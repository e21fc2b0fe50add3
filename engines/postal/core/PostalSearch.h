#pragma once
// The searches of the postal-code dialog: rows of code, address and company
// for a code, an address or a company name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "postal/core/ZipLookup.h"

namespace qn::postal {

enum class SearchKind : int {
    Free = 0,            // by whatever the request holds: code, then company, then address
    CodeToAddress = 1,
    AddressToCode = 2,
    CodeToCompany = 3,
    CompanyToCode = 4,
    CompanyFromNothing = 5,
};

struct SearchRequest {
    std::u16string code;
    std::u16string address;
    std::u16string company;
    SearchKind kind = SearchKind::Free;
    bool companies = false;  // company mode: business rows too
    bool withPref = true;
    bool abbreviate = false;
};

struct SearchRow {
    std::uint32_t code = 0;
    std::u16string address1;  // prefecture + municipality + town
    std::u16string address2;  // sub-area and remark, or the business remaining address
    std::u16string company;
};

inline constexpr std::size_t kMaxSearchRows = 500;

std::vector<SearchRow> SearchPostal(const CZipLookup& lookup, const SearchRequest& request,
                                    std::size_t limit = kMaxSearchRows);

}  // namespace qn::postal
