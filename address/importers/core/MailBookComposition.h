#pragma once
// One address item's text made from a module address's fields, and the blank
// an open address book puts between family and given name.
#include <string>
#include <string_view>
#include <vector>

#include "address/importers/core/MailBookFieldTable.h"

namespace qn::importers {

// What the composition asks of one module address (through the module's
// exports, or of a contact read here).
class IMailBookAddress {
public:
    virtual ~IMailBookAddress() = default;
    // Negative when the book has no such field.
    virtual int FieldIndex(std::string_view name) = 0;
    virtual std::u16string Value(int index) = 0;
};

struct MailBookComposeOptions {
    bool blankWanted = false;      // "氏名の姓と名の間に空白を入れる"
    int style = 0;                 // the book's blank: 1 ideographic, otherwise a space
    bool keepsLineBreaks = false;  // the item keeps its line breaks
};

std::u16string ComposeMailBookValue(int module, const MailBookRow& row, IMailBookAddress& address,
                                    const MailBookComposeOptions& options);

// 2 when the first name with a blank has a space, 1 when it has only an
// ideographic space, 0 when none of the names has either.
int DetectNameSpaceStyle(const std::vector<std::u16string>& names);

}  // namespace qn::importers
