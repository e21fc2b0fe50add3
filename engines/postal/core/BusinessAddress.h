#pragma once
// Business (大口事業所) codes for an address: a company's code is given only
// when the text continues with the company's own address and names the company.
#include <cstdint>
#include <string_view>
#include <vector>

#include "postal/core/ZipDictionary.h"

namespace qn::postal {

// A place whose companies may fit, and the normalised text after its name.
struct BusinessPlace {
    std::uint32_t place = kNoIndex;
    std::u16string_view after;
};

// The codes of the companies that match best (several when they tie).
// towns: the towns the text may name (a company of 稲田町 on 稲田町南８線…);
// city: the municipality, whose companies keep their own town's spelling.
std::vector<std::uint32_t> MatchBusinessAddress(const CZipDictionary& dic, const std::vector<BusinessPlace>& towns,
                                                const BusinessPlace& city);

// The company's name without its legal form and branch: the first word of the
// name that is not a legal form ("株式会社　ゆうちょ銀行　本店" -> ゆうちょ銀行), normalised.
std::u16string CompanyMainKey(std::u16string_view name);

}  // namespace qn::postal
