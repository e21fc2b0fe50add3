#include "address/assist/core/NameQuery.h"

namespace qn::assist {

NameKind NameKindFor(std::int32_t fieldValue, bool prefixHasText) {
    if (fieldValue != 0 && !prefixHasText)
        return NameKind::Surname;
    return NameKind::GivenName;
}

std::u16string WithoutUnreadMarks(std::u16string_view reading) {
    std::u16string cleaned;
    for (char16_t ch : reading) {
        if (ch == u'?') {
            if (!cleaned.empty())
                cleaned.pop_back();
            continue;
        }
        cleaned += ch;
    }
    return cleaned;
}

std::u16string NameKey(std::u16string_view reading, bool prefixMatching) {
    std::u16string key = WithoutUnreadMarks(reading);
    if (prefixMatching && key.size() >= 2)
        key += u'*';
    return key;
}

}  // namespace qn::assist
