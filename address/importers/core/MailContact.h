#pragma once
// A contact read from another program's address-book file, with its values
// under the field names of the mail address-book modules ("N-1", "ADR;HOME-5",
// "TEL;CELL;VOICE", ...), and what the reader had to pass over and why.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn::importers {

class CMailContact {
public:
    // Empty when the contact has no such value.
    std::u16string_view Value(std::string_view field) const;
    bool Has(std::string_view field) const { return !Value(field).empty(); }
    // The first value of a field stays: a later one of the same field is dropped.
    void SetIfEmpty(std::string_view field, std::u16string value);
    bool Empty() const { return m_values.empty(); }
    // A contact with only a display name keeps it as the name.
    void NameFromDisplayName();
    // A name, a company, a mail address, a phone number or an address.
    bool WorthImporting() const;
    const std::vector<std::pair<std::string, std::u16string>>& Values() const { return m_values; }

private:
    std::vector<std::pair<std::string, std::u16string>> m_values;
};

// Why a part of a file was not taken.
enum class ReadProblem {
    NotAnAddressBook,   // nothing in the file has the form asked for
    UnknownEncoding,    // a value in an encoding the reader does not know: that value is left out
    UnknownCharset,     // a value in a character set the reader does not know: that value is left out
    DamagedValue,       // a value whose encoding is broken (bad base64, text that is no text): left out
    CardNotEnded,       // the file ends inside a contact: what was read of it is kept
    NothingToTake,      // a contact without a name, an address or a number: left out
    ExtraAddress,       // a third address of a contact: left out
    ReferenceNotRead,   // a value given as a link to elsewhere: never fetched, left out
};

struct ReadNote {
    std::size_t line = 0;  // 1-based line of the file where it begins
    ReadProblem problem = ReadProblem::NotAnAddressBook;
};

struct ReadResult {
    std::vector<CMailContact> contacts;
    std::vector<ReadNote> notes;
};

}  // namespace qn::importers
