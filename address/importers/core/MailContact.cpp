/*
 * Keeps a contact's values as places, a begin and a length, in one text that the contacts of a
 * file may share. SetIfEmpty appends a value to the end of that text and notes its place; the
 * other methods find it again through Value. Appending can move the text, so a view taken earlier
 * must not be used after another value is set.
 */
#include "address/importers/core/MailContact.h"

#include <algorithm>

namespace qn::importers {

std::string_view CMailContact::FieldName(int index)
{
    return index >= 0 && index < kFieldCount ? kContactFields[static_cast<std::size_t>(index)] : std::string_view{};
}

void CMailContact::SetIfEmpty(int index, std::u16string_view value)
{
    // A length of 0 marks a free field, so the first value that is not empty wins. The -1 that
    // FieldIndex gives for an unknown name ends here too.
    if (value.empty() || index < 0 || index >= kFieldCount || m_places[static_cast<std::size_t>(index)].length != 0)
        return;
    if (!m_text)
        m_text = std::make_shared<std::u16string>();
    // A value longer than a place can say is cut (no value of a file is).
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(value.size(), UINT32_MAX));
    // The place is noted before the append, while size() is still where the value will begin: with
    // 10 units in the text, a value of 4 gets {10, 4}.
    m_places[static_cast<std::size_t>(index)] = {m_text->size(), length};
    m_text->append(value.substr(0, length));
    m_size += length;
}

void CMailContact::NameFromDisplayName()
{
    constexpr int family = ContactField("N-1"), given = ContactField("N-2"), display = ContactField("FN");
    if (Value(family).empty() && Value(given).empty() && !Value(display).empty()) {
        // The value is copied first: setting it grows the text it stands in.
        const std::u16string name(Value(display));
        SetIfEmpty(family, name);
    }
}

bool CMailContact::WorthImporting() const
{
    // A display name counts only once NameFromDisplayName has put it in N-1, so that call comes
    // first. A note, a URL or a fax number alone is not enough.
    static constexpr int kFields[] = {
        ContactField("N-1"),        ContactField("N-2"),        ContactField("ORG-1"),
        ContactField("EMAIL;INTERNET"), ContactField("TEL;HOME;VOICE"), ContactField("TEL;CELL;VOICE"),
        ContactField("TEL;WORK;VOICE"), ContactField("ADR;HOME-3"), ContactField("ADR;HOME-4"),
        ContactField("ADR;WORK-3"), ContactField("ADR;WORK-4")};
    for (const int field : kFields)
        if (!Value(field).empty())
            return true;
    return false;
}

std::vector<std::pair<std::string_view, std::u16string_view>> CMailContact::Values() const
{
    std::vector<std::pair<std::string_view, std::u16string_view>> values;
    for (int i = 0; i < kFieldCount; ++i)
        if (const std::u16string_view value = Value(i); !value.empty())
            values.emplace_back(kContactFields[static_cast<std::size_t>(i)], value);
    return values;
}

}  // namespace qn::importers
