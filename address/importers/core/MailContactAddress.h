#pragma once
// A contact read here, answering as a module address does: the book knows
// every field the readers fill.
#include <array>
#include <string_view>

#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailContact.h"

namespace qn::importers {

class CMailContactAddress : public IMailBookAddress {
public:
    // The contact's values are found once, by field: the composition asks
    // for each of them again for every item.
    explicit CMailContactAddress(const CMailContact& contact);
    int FieldIndex(std::string_view name) override { return FieldIndexOf(name); }
    static int FieldIndexOf(std::string_view name);
    std::u16string Value(int index) override;
    // The same without a copy; empty outside the fields.
    std::u16string_view View(int index) const;
    // One value of a contact by field index, without finding the others.
    static std::u16string_view ValueOf(const CMailContact& contact, int index);

private:
    static constexpr std::size_t kFieldCount = CMailContact::kFieldCount;
    std::array<std::u16string_view, kFieldCount> m_values{};
};

}  // namespace qn::importers
