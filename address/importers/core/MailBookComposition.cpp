/*
 * Composes one item's text by feeding an address's field indexes and values to
 * AppendMailBookValue, and tells from a book's names which blank it uses.
 */
#include "address/importers/core/MailBookComposition.h"

namespace qn::importers {

std::u16string ComposeMailBookValue(int module, const MailBookRow& row, IMailBookAddress& address,
                                    const MailBookComposeOptions& options)
{
    std::u16string value;
    // An item the module has no field for gives an empty list, and so an empty text.
    AppendMailBookValue(
        row, MailBookRowFields(module, row), options, [&](int, std::string_view field) { return address.FieldIndex(field); },
        [&](int index, std::u16string& out) { out += address.Value(index); }, value);
    return value;
}

int DetectNameSpaceStyle(const std::vector<std::u16string>& names)
{
    for (const std::u16string& name : names) {
        // Names without a blank are passed over: "AB" followed by "A B" gives 2.
        if (name.find(u' ') != std::u16string::npos)
            return 2;
        if (name.find(u'\u3000') != std::u16string::npos)
            return 1;
    }
    return 0;
}

}  // namespace qn::importers
