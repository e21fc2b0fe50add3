#pragma once
// Rows of fields read from a CSV text, held as one text with the places where
// fields end: reading a large file makes no string per field, and a field
// becomes a string of its own only where it is stored.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qn::adl {

using CsvRow = std::vector<std::u16string>;

// Where the first CR or LF at or after `from` stands; the text's size when none.
size_t NextLineBreak(std::u16string_view text, size_t from);
inline bool HoldsLineBreak(std::u16string_view text) { return NextLineBreak(text, 0) < text.size(); }

class CsvTable {
public:
    static CsvTable FromRows(const std::vector<CsvRow>& rows);

    int rowCount() const { return static_cast<int>(rowStarts_.size()) - 1; }
    bool empty() const { return rowCount() == 0; }
    // Fields of a 0-based row.
    int fieldCount(int row) const
    {
        return static_cast<int>(rowStarts_[static_cast<size_t>(row) + 1] - rowStarts_[static_cast<size_t>(row)]);
    }
    // A field by 0-based row and column; empty past the row's end.
    std::u16string_view field(int row, int column) const;
    // False when the field surely holds no line break (one written without
    // quotes ends at the line's end): the import then need not look.
    bool mayHoldBreaks(int row, int column) const;
    CsvRow row(int row) const;
    std::vector<CsvRow> rows() const;

    // Building: fields go into the text one after another. A text of
    // `size` units, left as it is (the reader writes every unit it keeps).
    char16_t* makeText(size_t size)
    {
        text_.reset(new char16_t[size]);
        return text_.get();
    }
    char16_t* text() { return text_.get(); }
    // Room for that many fields and rows, when the builder knows them.
    void reserve(size_t fields, size_t rows)
    {
        ends_.reserve(fields);
        rowStarts_.reserve(rows + 1);
    }
    // The field ends at `end` of the text (its start is the previous field's end).
    void endField(size_t end, bool mayHoldBreaks) { ends_.push_back(end | (mayHoldBreaks ? kBreaksBit : 0)); }
    void endRow() { rowStarts_.push_back(ends_.size()); }
    // Fields of the row being built.
    int pendingFields() const { return static_cast<int>(ends_.size() - rowStarts_.back()); }

private:
    static constexpr size_t kBreaksBit = ~(~size_t{0} >> 1);
    size_t at(int row, int column) const;
    size_t end(size_t at) const { return ends_[at] & ~kBreaksBit; }

    std::unique_ptr<char16_t[]> text_;
    std::vector<size_t> ends_;          // by field, in reading order; kBreaksBit as mayHoldBreaks
    std::vector<size_t> rowStarts_{0};  // by row: its first field; then one past the last field
};

}  // namespace qn::adl
