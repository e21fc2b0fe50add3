#include "address/importers/core/MailContactAddress.h"

#include <iterator>

namespace qn::importers {

namespace {

// Every field the vCard and LDIF readers fill.
constexpr std::string_view kReadFields[] = {
    "N-1", "N-2", "N-S1", "N-S2", "FN", "NICKNAME", "ORG-1", "ORG-2", "TITLE", "NOTE", "URL", "URL;WORK",
    "EMAIL;INTERNET", "TEL;HOME;VOICE", "TEL;HOME;FAX", "TEL;CELL;VOICE", "TEL;WORK;VOICE", "TEL;WORK;FAX",
    "TEL;PAGER;VOICE", "ADR;HOME-1", "ADR;HOME-2", "ADR;HOME-3", "ADR;HOME-4", "ADR;HOME-5", "ADR;HOME-6",
    "ADR;HOME-7", "ADR;WORK-1", "ADR;WORK-2", "ADR;WORK-3", "ADR;WORK-4", "ADR;WORK-5", "ADR;WORK-6", "ADR;WORK-7",
};

static_assert(std::size(kReadFields) == 33);

}  // namespace

CMailContactAddress::CMailContactAddress(const CMailContact& contact)
{
    // A contact holds each field once (the first value stays).
    for (const auto& [name, value] : contact.Values())
        if (const int index = FieldIndexOf(name); index >= 0)
            m_values[static_cast<std::size_t>(index)] = value;
}

int CMailContactAddress::FieldIndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kReadFields); ++i)
        if (kReadFields[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::u16string_view CMailContactAddress::ValueOf(const CMailContact& contact, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kReadFields))
        return {};
    return contact.Value(kReadFields[static_cast<std::size_t>(index)]);
}

std::u16string CMailContactAddress::Value(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size())
        return {};
    return std::u16string(m_values[static_cast<std::size_t>(index)]);
}

}  // namespace qn::importers
