#include "address/assist/core/PhoneLookupSteps.h"

#include "address/assist/core/AreaCodeDictionary.h"
#include "address/assist/core/CodeChangeRules.h"
#include "misc/core/CharForm.h"

namespace qn::assist {

std::u16string HalfWidthPhone(std::u16string_view number) {
    std::u16string half(misc::ConvertCharForm(number.data(), number.size(), nullptr, 0, misc::kCharFormHalfWidth), u'\0');
    misc::ConvertCharForm(number.data(), number.size(), half.data(), half.size(), misc::kCharFormHalfWidth);
    return half;
}

std::string PhoneAscii(std::u16string_view number) {
    std::string ascii;
    for (char16_t ch : number)
        ascii.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
    return ascii;
}

AreaSearchGroups PrepareAreaSearchGroups(std::string_view halfWidthNumber) {
    AreaSearchGroups groups;
    const NumberGroups split = SplitDigitGroups(halfWidthNumber);
    for (const std::string& group : split)
        groups.digits += group;
    groups.separated = split.size() > 1;
    if (groups.separated) {
        groups.first = split[0];
        groups.second = split.size() > 1 ? split[1] : std::string();
        groups.third = split.size() > 2 ? split[2] : std::string();
        // "059345-1234": the first group already holds area code and exchange.
        if (groups.first.size() > 5 && groups.third.empty()) {
            groups.third = groups.second;
            groups.second.clear();
        }
    } else if (groups.digits.size() > CAreaCodeDictionary::kAreaAndExchangeDigits) {
        groups.first = groups.digits.substr(0, CAreaCodeDictionary::kAreaAndExchangeDigits);
        groups.third = groups.digits.substr(CAreaCodeDictionary::kAreaAndExchangeDigits);
    } else {
        groups.first = groups.digits;
    }
    return groups;
}

std::string AreaSearchKey(std::string_view first, std::string_view second) {
    std::string key(first);
    if (!second.empty())
        key += "-" + std::string(second);
    return key;
}

std::string NumberAfterAreaSearch(std::string_view found, const AreaSearchGroups& groups) {
    std::string number(found);
    if (number.size() >= 8)
        return number;
    std::string subscriber;
    if (!groups.separated && groups.digits.size() >= 7) {
        const std::string foundDigits = PhoneDigits(found);
        if (groups.digits.starts_with(foundDigits))
            subscriber = groups.digits.substr(foundDigits.size());
    } else {
        subscriber = groups.third;
    }
    if (!subscriber.empty())
        number += "-" + subscriber;
    return number;
}

void KeepEnteredFields(const PhoneLookupRecord& in, PhoneLookupRecord& out) {
    for (auto field : {&PhoneLookupRecord::reading, &PhoneLookupRecord::name, &PhoneLookupRecord::postalCode,
                       &PhoneLookupRecord::address})
        if (!(in.*field).empty())
            out.*field = in.*field;
}

}  // namespace qn::assist
