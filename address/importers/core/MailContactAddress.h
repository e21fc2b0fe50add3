#pragma once
// A contact read here, answering as a module address does: the book knows
// every field the readers fill.
#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailContact.h"

namespace qn::importers {

class CMailContactAddress : public IMailBookAddress {
public:
    explicit CMailContactAddress(const CMailContact& contact) : m_contact(contact) {}
    int FieldIndex(std::string_view name) override { return FieldIndexOf(name); }
    static int FieldIndexOf(std::string_view name);
    std::u16string Value(int index) override;

private:
    const CMailContact& m_contact;
};

}  // namespace qn::importers
