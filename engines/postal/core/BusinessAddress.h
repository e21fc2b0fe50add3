#pragma once
// Business (大口事業所) codes for an address: a company's code is given only
// when the text continues with the company's own address and names the company.
#include <cstdint>
#include <string_view>
#include <vector>

#include "postal/core/ZipDictionary.h"

namespace qn::postal {

// The codes of the companies that match best (several when they tie).
// town: the matched town or kNoIndex; afterTown: the normalised text after it.
// city: the matched municipality; afterCity: the normalised text after it.
std::vector<std::uint32_t> MatchBusinessAddress(const CZipDictionary& dic, std::uint32_t town,
                                                std::u16string_view afterTown, std::uint32_t city,
                                                std::u16string_view afterCity);

// The company's name without its legal form and branch: the first word of the
// name that is not a legal form ("株式会社　ゆうちょ銀行　本店" -> ゆうちょ銀行), normalised.
std::u16string CompanyMainKey(std::u16string_view name);

}  // namespace qn::postal
