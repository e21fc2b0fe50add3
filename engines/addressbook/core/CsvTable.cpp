/*
 * Builds a table from rows of strings and reads fields back out of it. All field texts lie end to
 * end in one buffer, and beside it stand only the offset where each field ends and the index of
 * each row's first field. Lookups go through at(), which turns a row and column into an index into
 * those ends.
 */
#include "addressbook/core/CsvTable.h"

#include <cstdint>

#include "misc/core/Text.h"

namespace qn::adl {

size_t NextLineBreak(std::u16string_view text, size_t from)
{
    // Text seldom holds a unit below 0x0E (CR, LF, a tab, ...): those are
    // looked for four at a time, and each found told apart.
    for (size_t i = qn::misc::FindUnitBelow(text, from, 0x0E); i < text.size();
         i = qn::misc::FindUnitBelow(text, i + 1, 0x0E))
        if (text[i] == u'\r' || text[i] == u'\n') return i;
    return text.size();
}

CsvTable CsvTable::FromRows(const std::vector<CsvRow>& rows)
{
    CsvTable table;
    size_t size = 0;
    for (const CsvRow& row : rows)
        for (const std::u16string& field : row) size += field.size();
    // The buffer never grows, so the sizes are summed first; endField records an offset and copies
    // nothing.
    char16_t* text = table.makeText(size);
    size_t at = 0;
    for (const CsvRow& row : rows) {
        for (const std::u16string& field : row) {
            std::char_traits<char16_t>::copy(text + at, field.data(), field.size());
            at += field.size();
            table.endField(at, HoldsLineBreak(field));
        }
        table.endRow();
    }
    return table;
}

// The field's place in ends_, or SIZE_MAX past the row's end.
size_t CsvTable::at(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount(row)) return SIZE_MAX;
    return rowStarts_[static_cast<size_t>(row)] + static_cast<size_t>(column);
}

std::u16string_view CsvTable::field(int row, int column) const
{
    const size_t i = at(row, column);
    if (i == SIZE_MAX) return {};
    // A field starts where the one before it ended, even across rows: rows {ab, c} and {d} give
    // the ends 2, 3, 4, so field(1, 0) runs from 3 to 4.
    const size_t start = i == 0 ? 0 : end(i - 1);
    return std::u16string_view(text_.get() + start, end(i) - start);
}

bool CsvTable::mayHoldBreaks(int row, int column) const
{
    const size_t i = at(row, column);
    return i != SIZE_MAX && (ends_[i] & kBreaksBit) != 0;
}

CsvRow CsvTable::row(int row) const
{
    CsvRow out;
    // fieldCount does not check its row, so one out of range must be turned away here.
    if (row < 0 || row >= rowCount()) return out;
    out.reserve(static_cast<size_t>(fieldCount(row)));
    for (int c = 0; c < fieldCount(row); ++c) out.emplace_back(field(row, c));
    return out;
}

std::vector<CsvRow> CsvTable::rows() const
{
    std::vector<CsvRow> out;
    out.reserve(static_cast<size_t>(rowCount()));
    for (int r = 0; r < rowCount(); ++r) out.push_back(row(r));
    return out;
}

}  // namespace qn::adl
