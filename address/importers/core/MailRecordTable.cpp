/*
 * Keeps all records as one text and a list of column ends, kColumns for each record. A column
 * begins where the one before it ends, so columns can only be added in order, and an empty one
 * still needs its end.
 */
#include "address/importers/core/MailRecordTable.h"

namespace qn::importers {

std::u16string_view CMailRecordTable::Text(std::size_t record, std::size_t column) const
{
    const std::size_t at = record * kColumns + column;
    // Without the test of column, one past the last would read from the next record.
    if (column >= static_cast<std::size_t>(kColumns) || at >= m_ends.size())
        return {};
    // With the ends 3, 3, 7 the second column is empty and the third holds units 3 to 6.
    const std::uint32_t begin = at == 0 ? 0 : m_ends[at - 1];
    return std::u16string_view(m_text).substr(begin, m_ends[at] - begin);
}

void CMailRecordTable::clear()
{
    m_text.clear();
    m_ends.clear();
}

void CMailRecordTable::Append(const std::vector<std::u16string_view>& columns)
{
    for (int column = 0; column < kColumns; ++column) {
        if (static_cast<std::size_t>(column) < columns.size())
            m_text.append(columns[static_cast<std::size_t>(column)]);
        EndColumn();
    }
}

bool CMailRecordTable::AppendLent(const char16_t* text, const std::uint32_t* ends, std::size_t count)
{
    const std::size_t columns = count * kColumns;
    if (count == 0)
        return true;
    if (!text || !ends)
        return false;
    // The ends must rise: a module's table that does not is not taken.
    for (std::size_t i = 1; i < columns; ++i)
        if (ends[i] < ends[i - 1])
            return false;
    const std::size_t base = m_text.size();
    const std::uint32_t length = ends[columns - 1];
    // Ends are kept in 32 bits. The checks all come before the first append, so a refused table
    // leaves this one as it was.
    if (base + length > UINT32_MAX)
        return false;
    m_text.append(text, length);
    m_ends.reserve(m_ends.size() + columns);
    // The lent ends count from the start of the lent text: with 100 units already here, an end of
    // 12 becomes 112.
    for (std::size_t i = 0; i < columns; ++i)
        m_ends.push_back(static_cast<std::uint32_t>(base + ends[i]));
    return true;
}

}  // namespace qn::importers
