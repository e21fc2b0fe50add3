#include "addressbook/core/CsvTable.h"

namespace qn::adl {

CsvTable CsvTable::FromRows(const std::vector<CsvRow>& rows)
{
    CsvTable table;
    size_t size = 0;
    for (const CsvRow& row : rows)
        for (const std::u16string& field : row) size += field.size();
    char16_t* text = table.makeText(size);
    size_t at = 0;
    for (const CsvRow& row : rows) {
        for (const std::u16string& field : row) {
            std::char_traits<char16_t>::copy(text + at, field.data(), field.size());
            at += field.size();
            table.endField(at);
        }
        table.endRow();
    }
    return table;
}

std::u16string_view CsvTable::field(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount(row)) return {};
    const size_t at = rowStarts_[static_cast<size_t>(row)] + static_cast<size_t>(column);
    const size_t start = at == 0 ? 0 : ends_[at - 1];
    return std::u16string_view(text_.get() + start, ends_[at] - start);
}

CsvRow CsvTable::row(int row) const
{
    CsvRow out;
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
