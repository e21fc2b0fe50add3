/*
 * Works out which address text to use when a postal-dictionary answer meets what the user typed.
 * MergeAddress first looks for the dictionary's text inside the user's; failing that, it splits
 * both with SplitAddressInFive and compares the parts. An empty optional means there is no result.
 */
#include "address/assist/core/AddressMerge.h"

#include "postal/core/AddressSplitter.h"

namespace qn::assist {

namespace {

bool IsDigit(char16_t ch) { return (ch >= u'0' && ch <= u'9') || (ch >= u'０' && ch <= u'９'); }

}  // namespace

std::optional<std::u16string> CutAtParenthesis(std::u16string_view text) {
    const std::size_t open = text.find(u'（');
    if (open == std::u16string_view::npos || open == 0)
        return std::nullopt;
    return std::u16string(text.substr(0, open));
}

std::optional<AddressInFive> SplitAddressInFive(const postal::CZipLookup* lookup, std::u16string_view address) {
    if (address.empty())
        return std::nullopt;
    AddressInFive five;
    for (const postal::AddressPart& part : postal::SplitAddress(lookup, address)) {
        switch (part.kind) {
        case postal::kPartPrefecture: five[0] += part.text; break;
        case postal::kPartCity: five[1] += part.text; break;
        case postal::kPartTown: five[2] += part.text; break;
        case postal::kPartOaza:
        case postal::kPartDistrict: five[3] += part.text; break;
        default: five[4] += part.text; break;
        }
    }
    return five;
}

std::optional<std::u16string> MergeAddress(const postal::CZipLookup* lookup, std::u16string_view user,
                                           std::u16string_view dictionary) {
    if (user.empty() || dictionary.empty())
        return std::nullopt;
    if (user.size() >= dictionary.size()) {
        // Text before the match is dropped: user 東京都港区芝1-2 with dictionary 港区芝 matches at 3 and
        // gives 港区芝1-2.
        const std::size_t at = user.find(dictionary);
        if (at != std::u16string_view::npos)
            return std::u16string(dictionary) + std::u16string(user.substr(at + dictionary.size()));
    }
    const auto u = SplitAddressInFive(lookup, user);
    const auto d = SplitAddressInFive(lookup, dictionary);
    if (!u || !d)
        return std::nullopt;
    std::u16string_view rest = (*u)[4];
    if (!rest.empty() && rest.starts_with((*d)[4]))
        rest.remove_prefix((*d)[4].size());
    const std::u16string& userDistrict = (*u)[3];
    const std::u16string& dicDistrict = (*d)[3];
    std::u16string merged(dictionary);
    // An empty dicDistrict is found in any text, so a district the dictionary lacks is appended
    // whole, followed by rest. When the dictionary's district sits further inside the user's, only
    // rest is added.
    if (!userDistrict.empty() && userDistrict.size() >= dicDistrict.size() &&
        userDistrict.find(dicDistrict) != std::u16string::npos) {
        if (userDistrict.size() != dicDistrict.size() && userDistrict.starts_with(dicDistrict))
            merged += userDistrict.substr(dicDistrict.size());
        merged += rest;
        return merged;
    }
    if (rest.empty())
        return std::nullopt;
    // A city or town the user left out counts as agreeing; only one that was typed and differs
    // stops the merge.
    if ((!(*u)[1].empty() && (*u)[1] != (*d)[1]) || (!(*u)[2].empty() && (*u)[2] != (*d)[2]))
        return std::nullopt;
    // What stands before the first digit, half or full width, is dropped: ハイツ3-201 becomes 3-201.
    // A rest without digits becomes empty, and the dictionary's address is returned alone.
    std::size_t firstDigit = 0;
    while (firstDigit < rest.size() && !IsDigit(rest[firstDigit]))
        ++firstDigit;
    rest.remove_prefix(firstDigit);
    merged += rest;
    return merged;
}

}  // namespace qn::assist
