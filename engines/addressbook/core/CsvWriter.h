#pragma once
// Writes comma-separated rows in code page 932 with CRLF line ends, quoting
// fields that hold a comma, a quote, a line break or surrounding blanks.
#include <string>
#include <vector>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

class CsvWriter {
public:
    void addRow(const std::vector<std::u16string>& fields);
    const std::string& bytes() const { return bytes_; }
    // Characters code page 932 has no byte form for (written as '?').
    bool lostCharacters() const { return lost_; }

    // A value as export text: dates "YYYY/MM/DD", numbers in decimal.
    static std::u16string FieldText(const Value& value);

private:
    std::string bytes_;
    std::u16string line_;
    bool lost_ = false;
};

}  // namespace qn::adl
