/*
 * Parses LDIF in two layers: ReadLdif joins folded lines into logical ones and drops comments,
 * then CEntryBuilder maps each attribute to a module field and gathers one contact at a time. An
 * empty line or the end of the file closes the entry, which becomes a contact, a note or, for a
 * mailing list, neither. The pending logical line must be flushed before the entry is closed, or
 * its value would land in the next one.
 */
#include "address/importers/core/LdifReader.h"

#include <optional>
#include <string>

#include "address/importers/core/FileText.h"
#include "address/importers/core/ValueDecoding.h"
#include "misc/core/Cp932.h"

namespace qn::importers {

namespace {

struct AttributeField {
    const char* attribute;
    const char* field;
};

// Thunderbird's names (and the older Netscape ones it still reads) for the module fields.
constexpr AttributeField kFields[] = {
    {"sn", "N-1"},
    {"givenName", "N-2"},
    {"cn", "FN"},
    {"mozillaNickname", "NICKNAME"},
    {"xmozillanickname", "NICKNAME"},
    {"mail", "EMAIL;INTERNET"},
    {"homePhone", "TEL;HOME;VOICE"},
    {"telephoneNumber", "TEL;WORK;VOICE"},
    {"facsimileTelephoneNumber", "TEL;HOME;FAX"},
    {"fax", "TEL;HOME;FAX"},
    {"pager", "TEL;PAGER;VOICE"},
    {"pagerphone", "TEL;PAGER;VOICE"},
    {"mobile", "TEL;CELL;VOICE"},
    {"cellphone", "TEL;CELL;VOICE"},
    {"mozillaHomeStreet2", "ADR;HOME-2"},
    {"mozillaHomeStreet", "ADR;HOME-3"},
    {"mozillaHomeLocalityName", "ADR;HOME-4"},
    {"mozillaHomeState", "ADR;HOME-5"},
    {"mozillaHomePostalCode", "ADR;HOME-6"},
    {"mozillaHomeCountryName", "ADR;HOME-7"},
    {"mozillaWorkStreet2", "ADR;WORK-2"},
    {"mozillaPostalAddress2", "ADR;WORK-2"},
    {"street", "ADR;WORK-3"},
    {"postalAddress", "ADR;WORK-3"},
    {"l", "ADR;WORK-4"},
    {"locality", "ADR;WORK-4"},
    {"st", "ADR;WORK-5"},
    {"postalCode", "ADR;WORK-6"},
    {"c", "ADR;WORK-7"},
    {"countryName", "ADR;WORK-7"},
    {"o", "ORG-1"},
    {"company", "ORG-1"},
    {"ou", "ORG-2"},
    {"department", "ORG-2"},
    {"title", "TITLE"},
    {"mozillaHomeUrl", "URL"},
    {"homeurl", "URL"},
    {"mozillaWorkUrl", "URL;WORK"},
    {"workurl", "URL;WORK"},
    {"description", "NOTE"},
};

// Null for an attribute the table does not list. Without a semicolon find gives npos, so the whole
// name is compared.
const char* FieldOf(std::string_view attribute)
{
    // Options ("cn;lang-ja") do not change where the value goes.
    attribute = attribute.substr(0, attribute.find(';'));
    for (const AttributeField& entry : kFields)
        if (SameName(attribute, entry.attribute))
            return entry.field;
    return nullptr;
}

class CEntryBuilder {
public:
    explicit CEntryBuilder(ReadResult& result) : m_result(result) {}
    void Take(std::string_view line, std::size_t at);
    void End();
    bool SawEntry() const { return m_sawEntry; }

private:
    void Note(std::size_t line, ReadProblem problem) { m_result.notes.push_back({line, problem}); }

    ReadResult& m_result;
    CMailContact m_entry;
    std::size_t m_start = 0;
    // End resets m_open and m_group for the next entry; m_sawEntry holds for the whole file, as
    // ReadLdif asks for it last.
    bool m_open = false, m_group = false, m_sawEntry = false;
};

void CEntryBuilder::Take(std::string_view line, std::size_t at)
{
    const std::size_t colon = line.find(':');
    // Without a name before a colon nothing can be mapped: "abc" and ":abc" are both noted, and
    // neither opens an entry.
    if (colon == std::string_view::npos || colon == 0) {
        Note(at, ReadProblem::DamagedValue);
        return;
    }
    const std::string_view attribute = line.substr(0, colon);
    if (!m_open) {
        // The file's version line stands before the first entry.
        if (SameName(attribute, "version"))
            return;
        m_open = true;
        m_start = at;
    }
    std::string_view rest = line.substr(colon + 1);
    std::string bytes;
    if (!rest.empty() && rest[0] == '<') {
        // A value kept elsewhere is never fetched.
        if (FieldOf(attribute))
            Note(at, ReadProblem::ReferenceNotRead);
        return;
    }
    // A second colon marks base64: for "cn:: QUJD" the decoder is handed " QUJD", the blank
    // included.
    if (!rest.empty() && rest[0] == ':') {
        std::optional<std::string> decoded = DecodeBase64(rest.substr(1));
        if (!decoded) {
            Note(at, ReadProblem::DamagedValue);
            return;
        }
        bytes = std::move(*decoded);
    } else {
        while (!rest.empty() && rest[0] == ' ')
            rest.remove_prefix(1);
        bytes = std::string(rest);
    }
    if (SameName(attribute, "dn"))
        m_sawEntry = true;
    // An entry may carry several objectclass lines; one match is enough, and the flag stays set
    // until End.
    if (SameName(attribute, "objectclass") && (SameName(bytes, "groupOfNames") || SameName(bytes, "groupOfUniqueNames")))
        m_group = true;
    const char* field = FieldOf(attribute);
    if (!field)
        return;
    // Checked only once a field is known, so bad bytes in an attribute that is not taken cause no
    // note.
    if (!IsUtf8(bytes)) {
        Note(at, ReadProblem::DamagedValue);
        return;
    }
    std::u16string text = misc::Utf8ToUtf16(bytes);
    if (std::string_view(field) == "NOTE") {
        // Line breaks of a note are kept as the address book keeps them.
        std::u16string crlf;
        // A lone LF gains a CR and an existing pair stays as it is: "a\nb" becomes "a\r\nb".
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
                crlf += u'\r';
            crlf += text[i];
        }
        text = std::move(crlf);
    }
    // Several attributes share a field, such as mobile and cellphone, so a value goes in only
    // while its field is empty.
    m_entry.SetIfEmpty(field, std::move(text));
}

void CEntryBuilder::End()
{
    // With no entry open there is nothing to settle, so repeated empty lines and the last call at
    // the end of the file add no notes.
    if (!m_open)
        return;
    m_entry.NameFromDisplayName();
    // A mailing list is not a contact: its members are entries of their own.
    if (!m_group) {
        if (m_entry.WorthImporting())
            m_result.contacts.push_back(std::move(m_entry));
        else
            Note(m_start, ReadProblem::NothingToTake);
    }
    // A fresh contact replaces the one that may have been moved from, so nothing carries over to
    // the next entry.
    m_entry = CMailContact();
    m_open = m_group = false;
}

}  // namespace

ReadResult ReadLdif(std::string_view file)
{
    std::string converted;
    const std::string_view text = WithoutByteOrderMark(file, converted);
    ReadResult result;
    CEntryBuilder builder(result);
    CLineCursor lines(text);
    std::string logical;
    std::size_t logicalAt = 0;
    bool comment = false;
    const auto flush = [&] {
        if (!logical.empty() && !comment)
            builder.Take(logical, logicalAt);
        logical.clear();
        comment = false;
    };
    std::string_view line;
    while (lines.Next(line)) {
        // A leading blank continues the line before and is itself removed: "cn: Ab" followed by "
        // cd" gives "cn: Abcd". logicalAt is 0 only until the first line has been taken, when
        // there is nothing to continue.
        if (!line.empty() && line[0] == ' ' && logicalAt != 0) {
            if (!comment)
                logical.append(line.substr(1));
            continue;
        }
        flush();
        logicalAt = lines.Number();
        if (line.empty()) {
            builder.End();
            continue;
        }
        // Stays set over the continuation lines, so a folded comment is dropped whole.
        comment = line[0] == '#';
        if (!comment)
            logical.assign(line);
    }
    // A logical line is handed on when the next one starts; the last has no successor and needs
    // this call.
    flush();
    builder.End();
    // Every entry of LDIF begins with its dn: a file without one is something else.
    if (!builder.SawEntry())
        result = ReadResult{{}, {{1, ReadProblem::NotAnAddressBook}}};
    return result;
}

}  // namespace qn::importers
