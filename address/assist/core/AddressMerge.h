#pragma once
// Address text around a postal-dictionary answer: the dictionary's remark cut
// off, an address in the five parts the entry card uses, and the user's house
// number and building kept when the dictionary's address replaces theirs.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qn::postal {
class CZipLookup;
}

namespace qn::assist {

// The text before the first "（" (the dictionary's remark, 「（次のビルを除く）」
// and the like); nothing when there is none or nothing stands before it.
std::optional<std::u16string> CutAtParenthesis(std::u16string_view text);

// 0 prefecture, 1 city, 2 town, 3 大字/字 and districts, 4 the rest (numbers,
// building). Nothing for an empty address.
using AddressInFive = std::array<std::u16string, 5>;
std::optional<AddressInFive> SplitAddressInFive(const postal::CZipLookup* lookup, std::u16string_view address);

// The dictionary's address followed by what the user typed beyond it (house
// number, building); nothing when the two name different places or the user
// typed nothing the dictionary lacks: the caller then takes the dictionary's.
std::optional<std::u16string> MergeAddress(const postal::CZipLookup* lookup, std::u16string_view user,
                                           std::u16string_view dictionary);

}  // namespace qn::assist
