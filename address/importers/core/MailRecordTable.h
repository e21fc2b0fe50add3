#pragma once
// The records a mail address-book import takes: per address the texts of
// the rows of MailBookFieldTable, in that order, one after another in one
// text. A record is one string, not one per item: a large book's records
// are made, handed over and read without 600,000 strings of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "address/importers/core/MailBookFieldTable.h"

namespace qn::importers {

class CMailRecordTable {
public:
    static constexpr int kColumns = static_cast<int>(MailBookFieldTable.size());

    class Row {
    public:
        Row(const CMailRecordTable& table, std::size_t record) : m_table(table), m_record(record) {}
        // A column by 0-based position.
        std::u16string_view operator[](std::size_t column) const { return m_table.Text(m_record, column); }

    private:
        const CMailRecordTable& m_table;
        std::size_t m_record;
    };

    std::size_t size() const { return m_ends.size() / kColumns; }
    bool empty() const { return m_ends.empty(); }
    Row operator[](std::size_t record) const { return Row(*this, record); }
    std::u16string_view Text(std::size_t record, std::size_t column) const;
    void clear();

    // Building: a column's text is appended to Text() and ended; a record
    // is complete after kColumns columns.
    std::u16string& Building() { return m_text; }
    void EndColumn() { m_ends.push_back(static_cast<std::uint32_t>(m_text.size())); }
    // Room for that many more records' column ends.
    void Reserve(std::size_t records) { m_ends.reserve(m_ends.size() + records * kColumns); }
    // A whole record from its column texts (fewer columns are ended empty).
    void Append(const std::vector<std::u16string_view>& columns);
    // Records lent by a module: count records, every column's end in text.
    // False, and nothing taken, when the ends do not fit the text.
    bool AppendLent(const char16_t* text, const std::uint32_t* ends, std::size_t count);

    // The hand-over: the whole text, and per column its end in it.
    const std::u16string& WholeText() const { return m_text; }
    const std::vector<std::uint32_t>& Ends() const { return m_ends; }

private:
    std::u16string m_text;
    std::vector<std::uint32_t> m_ends;
};

}  // namespace qn::importers
