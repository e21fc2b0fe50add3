#include "address/assist/core/NameQuery.h"

#include <algorithm>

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
            // The character before, whole: a character outside the basic
            // plane (𠮷) is two units, and half of one is no text.
            const bool pair = cleaned.size() >= 2 && cleaned.back() >= 0xDC00 && cleaned.back() <= 0xDFFF &&
                              cleaned[cleaned.size() - 2] >= 0xD800 && cleaned[cleaned.size() - 2] <= 0xDBFF;
            cleaned.resize(cleaned.size() - std::min<std::size_t>(cleaned.size(), pair ? 2 : 1));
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
