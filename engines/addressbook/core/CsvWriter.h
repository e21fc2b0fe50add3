#pragma once
// Writes comma-separated rows with CRLF line ends, quoting fields that hold
// a comma, a quote, a line break or surrounding blanks; in code page 932
// (Windows' best fit for what it lacks, '?' for what it cannot hold at all)
// or in UTF-8 with a byte-order mark, which keeps every character.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "addressbook/core/AdlTypes.h"
#include "addressbook/core/CsvReader.h"
#include "addressbook/core/TransferReport.h"

namespace qn::adl {

// A field the encoding changed: its 0-based column and how.
using FieldChanges = std::vector<std::pair<std::size_t, TransferNote>>;

// How a row is set out. The default writes what spreadsheets read; the
// program's sender file quotes every text field, puts a blank after each
// comma and ends the row with a comma (CsvDialect::Listed reads it).
struct CsvRowForm {
    std::size_t quotedFields = 0;      // the first this many fields are always quoted
    bool blankAfterSeparator = false;
    bool separatorEndsRow = false;
};

class CsvWriter {
public:
    // kCodePage932 or kCodePageUtf8 (anything else writes code page 932).
    explicit CsvWriter(int codePage = kCodePage932);
    static bool Supported(int codePage) { return codePage == kCodePage932 || codePage == kCodePageUtf8; }

    // Adds a row; the fields whose characters the encoding changed.
    FieldChanges addRow(const std::vector<std::u16string>& fields, const CsvRowForm& form = {});
    const std::string& bytes() const { return bytes_; }
    // Characters the encoding has no form for (written as '?').
    bool lostCharacters() const { return lost_; }

    // A value as export text: dates "YYYY/MM/DD", numbers in decimal.
    static std::u16string FieldText(const Value& value);

private:
    int codePage_;
    std::string bytes_;
    std::u16string line_;
    bool lost_ = false;
};

}  // namespace qn::adl
