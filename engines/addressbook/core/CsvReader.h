#pragma once
// Reads comma- or tab-separated text as Excel and other programs write it:
// Shift-JIS (code page 932), UTF-8 with or without a byte-order mark, or
// UTF-16 with one; quoted fields with doubled quotes, commas and line breaks.
// Bad input is read as far as it goes and what was wrong is counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn::adl {

using CsvRow = std::vector<std::u16string>;

// Fields longer than this are cut (no address-book item holds more).
inline constexpr std::size_t kMaxCsvField = 4096;

struct CsvReport {
    int raggedRows = 0;       // rows whose field count differs from the first row's
    int truncatedFields = 0;  // fields cut at kMaxCsvField
    bool invalidBytes = false;      // bytes that are no character of the encoding
    bool unterminatedQuote = false;  // the text ended inside a quoted field
    bool clean() const { return raggedRows == 0 && truncatedFields == 0 && !invalidBytes && !unterminatedQuote; }
};

class CsvReader {
public:
    // Decodes file bytes by their byte-order mark, as UTF-8 when they are
    // valid UTF-8, else as code page 932.
    static std::u16string Decode(std::string_view bytes, CsvReport& report);
    // Splits text into rows; tab-separated when the first line has a tab and
    // no comma. Blank lines are skipped.
    static std::vector<CsvRow> Parse(std::u16string_view text, CsvReport& report);
    // Decode + Parse.
    static std::vector<CsvRow> ParseBytes(std::string_view bytes, CsvReport& report);
    // false when the file cannot be read.
    static bool ReadFile(const std::u16string& path, std::vector<CsvRow>& rows, CsvReport& report);
};

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::u16string& path, std::string& bytes);

}  // namespace qn::adl
