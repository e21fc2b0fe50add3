#pragma once
// A contact read from another program's address-book file, with its values
// under the field names of the mail address-book modules ("N-1", "ADR;HOME-5",
// "TEL;CELL;VOICE", ...), and what the reader had to pass over and why.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn::importers {

// Every field the vCard and LDIF readers fill, by index.
inline constexpr std::array<std::string_view, 33> kContactFields = {
    "N-1", "N-2", "N-S1", "N-S2", "FN", "NICKNAME", "ORG-1", "ORG-2", "TITLE", "NOTE", "URL", "URL;WORK",
    "EMAIL;INTERNET", "TEL;HOME;VOICE", "TEL;HOME;FAX", "TEL;CELL;VOICE", "TEL;WORK;VOICE", "TEL;WORK;FAX",
    "TEL;PAGER;VOICE", "ADR;HOME-1", "ADR;HOME-2", "ADR;HOME-3", "ADR;HOME-4", "ADR;HOME-5", "ADR;HOME-6",
    "ADR;HOME-7", "ADR;WORK-1", "ADR;WORK-2", "ADR;WORK-3", "ADR;WORK-4", "ADR;WORK-5", "ADR;WORK-6", "ADR;WORK-7",
};

class CMailContact {
public:
    static constexpr int kFieldCount = static_cast<int>(kContactFields.size());

    // A contact that keeps its values in a text of its own.
    CMailContact() = default;
    // A contact that keeps its values in a text it shares with the other
    // contacts of its file (a reader puts a whole file's values in one text,
    // not one per contact). Values are only ever appended to it.
    explicit CMailContact(std::shared_ptr<std::u16string> text) : m_text(std::move(text)) {}

    // -1 for a field the readers do not fill.
    static constexpr int FieldIndex(std::string_view name)
    {
        for (std::size_t i = 0; i < kContactFields.size(); ++i)
            if (kContactFields[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    static std::string_view FieldName(int index);

    // Empty when the contact has no such value.
    std::u16string_view Value(std::string_view field) const { return Value(FieldIndex(field)); }
    std::u16string_view Value(int index) const
    {
        if (index < 0 || index >= kFieldCount)
            return {};
        const Place& place = m_places[static_cast<std::size_t>(index)];
        return place.length == 0 ? std::u16string_view{} : std::u16string_view(m_text->data() + place.begin, place.length);
    }
    bool Has(std::string_view field) const { return !Value(field).empty(); }
    // The first value of a field stays: a later one of the same field is
    // dropped, as is a field the readers do not fill.
    void SetIfEmpty(std::string_view field, std::u16string_view value) { SetIfEmpty(FieldIndex(field), value); }
    void SetIfEmpty(int index, std::u16string_view value);
    bool Empty() const { return m_size == 0; }
    // The units of all its values.
    std::size_t TextSize() const { return m_size; }
    // A contact with only a display name keeps it as the name.
    void NameFromDisplayName();
    // A name, a company, a mail address, a phone number or an address.
    bool WorthImporting() const;
    // The values there are, with their fields, in field order.
    std::vector<std::pair<std::string_view, std::u16string_view>> Values() const;

private:
    // Every value in one text, one after another: not a string per value.
    struct Place {
        std::size_t begin = 0;
        std::uint32_t length = 0;
    };
    std::shared_ptr<std::u16string> m_text;
    std::array<Place, kFieldCount> m_places{};
    std::size_t m_size = 0;
};

// A field's index found when the program is built (readers name their
// fields by it: no name is looked up per value).
consteval int ContactField(std::string_view name)
{
    const int index = CMailContact::FieldIndex(name);
    if (index < 0)
        throw "not a field the readers fill";
    return index;
}

// Why a part of a file was not taken.
// (The numbers go out through the modules' AD_GetNote: they stay.)
enum class ReadProblem {
    NotAnAddressBook = 1,  // nothing in the file has the form asked for
    UnknownEncoding = 2,   // a value in an encoding the reader does not know: that value is left out
    UnknownCharset = 3,    // a value in a character set the reader does not know: that value is left out
    DamagedValue = 4,      // a value whose encoding is broken (bad base64, text that is no text): left out
    CardNotEnded = 5,      // the file ends inside a contact: what was read of it is kept
    NothingToTake = 6,     // a contact without a name, an address or a number: left out
    ExtraAddress = 7,      // a third address of a contact: left out
    ReferenceNotRead = 8,  // a value given as a link to elsewhere: never fetched, left out
};
inline constexpr int kReadProblemCount = 8;

struct ReadNote {
    std::size_t line = 0;  // 1-based line of the file where it begins
    ReadProblem problem = ReadProblem::NotAnAddressBook;
};

struct ReadResult {
    std::vector<CMailContact> contacts;
    std::vector<ReadNote> notes;
};

}  // namespace qn::importers
