#include "address/importers/core/MailContactRecords.h"

#include <array>
#include <string_view>


namespace qn::importers {

namespace {

// Per row of the field table, the reader's index of each field of the
// module's list (-1 for one the readers do not fill), found once a call
// rather than by name for every contact.
using RowFields = std::array<std::vector<int>, MailBookFieldTable.size()>;

RowFields FieldsOfModule(int module)
{
    RowFields fields;
    if (module < 0 || module >= kMailBookModuleCount)
        return fields;
    for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r)
        for (const std::string_view name : MailBookRowFields(module, MailBookFieldTable[r]))
            fields[r].push_back(CMailContact::FieldIndex(name));
    return fields;
}

}  // namespace

void AppendContactRecords(const std::vector<CMailContact>& contacts, int module, const MailBookRecordOptions& options,
                          CMailRecordTable& table)
{
    const RowFields fields = FieldsOfModule(module);
    std::array<std::span<const std::string_view>, MailBookFieldTable.size()> names;
    for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r)
        names[r] = MailBookRowFields(module, MailBookFieldTable[r]);
    std::u16string& text = table.Building();
    // The records are about as long as the contacts' values: room once.
    std::size_t units = 0;
    for (const CMailContact& contact : contacts)
        units += contact.TextSize();
    text.reserve(text.size() + units + units / 4);
    table.Reserve(contacts.size());
    for (const CMailContact& contact : contacts) {
        for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r) {
            AppendMailBookValue(
                MailBookFieldTable[r], names[r], options.ForRow(r),
                [&](int position, std::string_view) { return fields[r][static_cast<std::size_t>(position)]; },
                [&](int index, std::u16string& out) {
                    if (const std::u16string_view value = contact.Value(index); !value.empty())
                        out.append(value);
                },
                text);
            table.EndColumn();
        }
    }
}

}  // namespace qn::importers
