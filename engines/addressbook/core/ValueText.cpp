/*
 * Turns stored values and send/receive marks into the text a cell shows.
 */
#include "addressbook/core/ValueText.h"

#include "addressbook/core/DateText.h"

namespace qn::adl {

std::u16string DecimalText(int64_t n)
{
    std::u16string s;
    const bool negative = n < 0;
    // Negated as unsigned, because the magnitude of the lowest int64_t does not fit in int64_t.
    uint64_t u = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // Runs at least once, so that 0 gives "0".
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + u % 10));
        u /= 10;
    } while (u != 0);
    if (negative) s.insert(s.begin(), u'-');
    return s;
}

std::u16string ShownText(const Value& v)
{
    if (v.type == Value::Type::Date) return FormatDate(v.date());
    if (v.type == Value::Type::Int) return DecimalText(v.number);
    return v.text;
}

std::u16string_view MimaiMarkText(int mark)
{
    if (mark == kMimaiDone) return u"○";
    if (mark == kMimaiMourning) return u"喪";
    return {};
}

}  // namespace qn::adl
