#pragma once
// A read contact as a sorted table of field and UTF-8 value, for comparing
// with what a test expects.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "address/importers/core/MailContact.h"
#include "misc/core/Cp932.h"

namespace importertest {

using Fields = std::map<std::string, std::string>;

inline Fields FieldsOf(const qn::importers::CMailContact& contact)
{
    Fields fields;
    for (const auto& [name, value] : contact.Values())
        fields[std::string(name)] = qn::misc::Utf16ToUtf8(value);
    return fields;
}

// A damaged file, the notes the reader should give (line, problem) and the contacts it should still take.
struct DamageCase {
    const char* label;
    std::string file;
    std::vector<std::pair<std::size_t, qn::importers::ReadProblem>> notes;
    std::vector<Fields> contacts;
};

inline void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.label; }

inline void ExpectRead(const qn::importers::ReadResult& result, const DamageCase& c)
{
    std::vector<std::pair<std::size_t, qn::importers::ReadProblem>> notes;
    for (const auto& note : result.notes)
        notes.emplace_back(note.line, note.problem);
    EXPECT_EQ(notes, c.notes);
    ASSERT_EQ(result.contacts.size(), c.contacts.size());
    for (std::size_t i = 0; i < c.contacts.size(); ++i)
        EXPECT_EQ(FieldsOf(result.contacts[i]), c.contacts[i]) << "contact " << i;
}

}  // namespace importertest
