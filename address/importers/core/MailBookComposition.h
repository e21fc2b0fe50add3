#pragma once
// One address item's text made from a module address's fields, and the blank
// an open address book puts between family and given name.
#include <algorithm>
#include <cstdint>
#include <span>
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

// The options of every row of a record: the rows whose items keep their
// line breaks by bit (bit r for row r of MailBookFieldTable).
struct MailBookRecordOptions {
    bool blankWanted = false;
    int style = 0;
    std::uint32_t keepsLineBreaks = 0;

    MailBookComposeOptions ForRow(std::size_t row) const
    {
        return {blankWanted, style, ((keepsLineBreaks >> row) & 1u) != 0};
    }
};

// The composition of one row appended to out, from the row's fields for the
// module (MailBookRowFields): indexOf(position, name) gives the index of the
// field at that position of the list (negative: the book has no such field),
// appendValue(index, out) appends its text.
template <typename IndexOf, typename AppendValue>
void AppendMailBookValue(const MailBookRow& row, std::span<const std::string_view> fields,
                         const MailBookComposeOptions& options, IndexOf&& indexOf, AppendValue&& appendValue,
                         std::u16string& out)
{
    const std::size_t start = out.size();
    const bool nameRow = row.item == 14 || row.item == 15;
    for (std::size_t position = 0; position < fields.size(); ++position) {
        if (position == 1 && nameRow && options.blankWanted && out.size() > start)
            out += options.style == 1 && row.item == 14 ? u'\u3000' : u' ';
        const int index = indexOf(static_cast<int>(position), fields[position]);
        if (index < 0)
            break;
        const std::size_t from = out.size();
        appendValue(index, out);
        if (options.keepsLineBreaks || out.size() == from)
            continue;
        const auto kept = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                                         [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\x03'; });
        if (kept != out.end())
            out.erase(kept, out.end());
    }
}

std::u16string ComposeMailBookValue(int module, const MailBookRow& row, IMailBookAddress& address,
                                    const MailBookComposeOptions& options);

// 2 when the first name with a blank has a space, 1 when it has only an
// ideographic space, 0 when none of the names has either.
int DetectNameSpaceStyle(const std::vector<std::u16string>& names);

}  // namespace qn::importers
