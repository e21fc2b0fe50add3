#include "postal/core/BusinessAddress.h"

#include <algorithm>
#include <optional>
#include <string>

#include "postal/core/AddressNormalizer.h"
#include "postal/core/ZipLookup.h"

namespace qn::postal {
namespace {

constexpr std::size_t kWholeName = 0x10000;

bool IsNameSpace(char16_t ch) { return ch == u' ' || ch == 0x3000; }

struct Best {
    std::size_t addressLength = 0;
    std::size_t nameLength = 0;
    std::vector<std::uint32_t> codes;

    void Offer(std::size_t address, std::size_t name, std::uint32_t code)
    {
        if (address > addressLength || (address == addressLength && name > nameLength) || codes.empty()) {
            addressLength = address;
            nameLength = name;
            codes.assign(1, code);
        } else if (address == addressLength && name == nameLength &&
                   std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.push_back(code);
        }
    }
};

// Length of the company's address that the text starts with, or nothing.
std::optional<std::size_t> AddressPrefix(std::u16string_view companyAddress, std::u16string_view textKey)
{
    const std::u16string key = HouseNumberKey(NormalizeKey(companyAddress));
    if (textKey.substr(0, key.size()) != key) {
        return std::nullopt;
    }
    // "2丁目" is not "2丁目1番地": the text must not go on with the same number.
    if (textKey.size() > key.size() && !key.empty() && key.back() >= u'0' && key.back() <= u'9' &&
        ((textKey[key.size()] >= u'0' && textKey[key.size()] <= u'9') || textKey[key.size()] == u'-')) {
        return std::nullopt;
    }
    return key.size();
}

}  // namespace

std::u16string CompanyMainKey(std::u16string_view name)
{
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && IsNameSpace(name[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < name.size() && !IsNameSpace(name[end])) {
            ++end;
        }
        std::u16string key = CompanyKey(name.substr(i, end - i));
        if (!key.empty()) {
            return key;
        }
        i = end;
    }
    return {};
}

std::vector<std::uint32_t> MatchBusinessAddress(const CZipDictionary& dic, std::uint32_t town,
                                                std::u16string_view afterTown, std::uint32_t city,
                                                std::u16string_view afterCity)
{
    // What the user wrote after the municipality, as a company name and as house numbers.
    const std::u16string names = CompanyKey(afterCity);
    const std::u16string townKey = HouseNumberKey(afterTown);
    const std::u16string cityKey = HouseNumberKey(afterCity);
    Best best;
    const auto count = static_cast<std::uint32_t>(dic.CorpCount());
    for (const std::uint32_t place : {town, city}) {
        if (place == kNoIndex) {
            continue;
        }
        std::uint32_t i = FirstNotBelow(0, count, [&](std::uint32_t mid) { return dic.Corp(dic.CorpByPlace(mid)).place < place; });
        for (; i < count; ++i) {
            const CorpRecord corp = dic.Corp(dic.CorpByPlace(i));
            if (corp.place != place) {
                break;
            }
            // A company of the municipality kept its own spelling of the town.
            const auto address = place == town
                                     ? AddressPrefix(dic.Text(corp.address2), townKey)
                                     : AddressPrefix(std::u16string(dic.Text(corp.town)) + std::u16string(dic.Text(corp.address2)), cityKey);
            if (!address) {
                continue;
            }
            // The whole name (branch included) beats the company's name alone.
            // Spaces go before the legal forms, as in the text ("医療法人　社団…" is "医療法人社団…").
            const std::u16string full = CompanyKey(NormalizeKey(dic.Text(corp.name)));
            std::size_t name = 0;
            if (!full.empty() && names.find(full) != std::u16string::npos) {
                name = kWholeName + full.size();
            } else {
                const std::u16string main = CompanyMainKey(dic.Text(corp.name));
                if (main.empty() || names.find(main) == std::u16string::npos) {
                    continue;
                }
                name = main.size();
            }
            best.Offer(*address, name, corp.code);
        }
    }
    return best.codes;
}

}  // namespace qn::postal
