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

std::vector<std::uint32_t> MatchBusinessAddress(const CZipDictionary& dic, const std::vector<BusinessPlace>& towns,
                                                const BusinessPlace& city)
{
    Best best;
    const auto count = static_cast<std::uint32_t>(dic.CorpCount());
    std::vector<BusinessPlace> places = towns;
    places.push_back(city);
    for (const BusinessPlace& at : places) {
        if (at.place == kNoIndex) {
            continue;
        }
        const bool isCity = &at == &places.back();
        const std::u16string key = HouseNumberKey(at.after);
        std::uint32_t i = FirstNotBelow(0, count, [&](std::uint32_t mid) { return dic.Corp(dic.CorpByPlace(mid)).place < at.place; });
        for (; i < count; ++i) {
            const CorpRecord corp = dic.Corp(dic.CorpByPlace(i));
            if (corp.place != at.place) {
                break;
            }
            // A company of the municipality kept its own spelling of the town.
            const auto address = isCity ? AddressPrefix(std::u16string(dic.Text(corp.town)) + std::u16string(dic.Text(corp.address2)), key)
                                        : AddressPrefix(dic.Text(corp.address2), key);
            if (!address) {
                continue;
            }
            // The name follows the company's address (仙台マークワン the building is
            // not 仙台マークワン the company). The whole name, branch included,
            // beats the company's name alone; spaces go before the legal forms
            // are taken out, as in the text ("医療法人　社団…" is "医療法人社団…").
            const std::u16string names = CompanyKey(std::u16string_view(key).substr(*address));
            const std::u16string full = HouseNumberKey(CompanyKey(NormalizeKey(dic.Text(corp.name))));
            std::size_t name = 0;
            if (!full.empty() && names.find(full) != std::u16string::npos) {
                name = kWholeName + full.size();
            } else {
                const std::u16string main = HouseNumberKey(CompanyMainKey(dic.Text(corp.name)));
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
