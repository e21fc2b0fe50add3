/*
 * Looks up a contact's values once, in the constructor, and answers later requests by index from
 * that array of views. The views point into the contact's text, which must stay alive and must not
 * grow while this object is in use.
 */
#include "address/importers/core/MailContactAddress.h"

namespace qn::importers {

CMailContactAddress::CMailContactAddress(const CMailContact& contact)
{
    for (int i = 0; i < CMailContact::kFieldCount; ++i)
        m_values[static_cast<std::size_t>(i)] = contact.Value(i);
}

int CMailContactAddress::FieldIndexOf(std::string_view name) { return CMailContact::FieldIndex(name); }

std::u16string_view CMailContactAddress::ValueOf(const CMailContact& contact, int index) { return contact.Value(index); }

std::u16string CMailContactAddress::Value(int index) { return std::u16string(View(index)); }

std::u16string_view CMailContactAddress::View(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size())
        return {};
    return m_values[static_cast<std::size_t>(index)];
}

}  // namespace qn::importers
