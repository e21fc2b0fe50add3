#include "address/importers/core/MailContact.h"

namespace qn::importers {

std::u16string_view CMailContact::Value(std::string_view field) const
{
    for (const auto& [name, value] : m_values)
        if (name == field)
            return value;
    return {};
}

void CMailContact::SetIfEmpty(std::string_view field, std::u16string value)
{
    if (value.empty() || Has(field))
        return;
    for (auto& [name, old] : m_values)
        if (name == field) {
            old = std::move(value);
            return;
        }
    // Room for a usual contact's values at once, not a growth step per value.
    if (m_values.empty())
        m_values.reserve(16);
    m_values.emplace_back(std::string(field), std::move(value));
}

void CMailContact::NameFromDisplayName()
{
    if (!Has("N-1") && !Has("N-2") && Has("FN"))
        SetIfEmpty("N-1", std::u16string(Value("FN")));
}

bool CMailContact::WorthImporting() const
{
    for (const char* field : {"N-1", "N-2", "ORG-1", "EMAIL;INTERNET", "TEL;HOME;VOICE", "TEL;CELL;VOICE",
                              "TEL;WORK;VOICE", "ADR;HOME-3", "ADR;HOME-4", "ADR;WORK-3", "ADR;WORK-4"})
        if (Has(field))
            return true;
    return false;
}

}  // namespace qn::importers
