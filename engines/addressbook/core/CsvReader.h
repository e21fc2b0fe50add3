#pragma once
// Reads comma- or tab-separated text as Excel and other programs write it:
// Shift-JIS (code page 932), UTF-8 with or without a byte-order mark, or
// UTF-16 with one; quoted fields with doubled quotes, commas and line breaks.
// Bad input is read as far as it goes and what was wrong is noted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "addressbook/core/CsvTable.h"

namespace qn::adl {

// Fields longer than this are cut (no address-book item holds more).
inline constexpr std::size_t kMaxCsvField = 4096;

// The encodings a text file is read or written in, by Windows code page.
inline constexpr int kCodePage932 = 932;
inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageUtf16 = 1200;

struct CsvCell {
    int row = 0;     // 1-based
    int column = 0;  // 1-based
    friend bool operator==(const CsvCell&, const CsvCell&) = default;
};

struct CsvReport {
    int codePage = kCodePage932;  // what the bytes were read as
    int raggedRows = 0;           // rows whose field count differs from the first row's
    int truncatedFields = 0;      // fields cut at kMaxCsvField
    std::vector<CsvCell> cutFields;  // where
    std::vector<int> longRows;       // rows with more fields than the first (1-based)
    bool invalidBytes = false;       // bytes that are no character of the encoding
    bool unterminatedQuote = false;  // the text ended inside a quoted field
    // Nothing of the file was lost (shorter rows lose nothing).
    bool clean() const { return longRows.empty() && truncatedFields == 0 && !invalidBytes && !unterminatedQuote; }
};

// How the fields of a file are set out. The default reads what spreadsheets
// write. "Listed" files (the program's sender file) put a blank after each
// comma, may quote with single quotes too and end every row with a comma.
struct CsvDialect {
    bool blanksAroundFields = false;  // blanks before a field, after its closing quote, at its end are dropped
    bool singleQuotes = false;        // ' opens a quoted field as " does
    bool separatorEndsRow = false;    // a separator at the end of a row opens no empty field
    static CsvDialect Listed() { return {true, true, true}; }
};

class CsvReader {
public:
    // The encoding of file bytes: by their byte-order mark; UTF-8 without one
    // only when its multi-byte sequences are implausible as code page 932
    // Japanese (half-width katakana pairs such as "ﾐｷ" are valid UTF-8 too);
    // otherwise code page 932.
    static int DetectCodePage(std::string_view bytes);
    // Decodes file bytes in the given code page (0: detected); a byte-order
    // mark of that encoding is skipped.
    static std::u16string Decode(std::string_view bytes, CsvReport& report, int codePage = 0);
    // Splits text into rows; tab-separated when the first line has a tab and
    // no comma. Blank lines are skipped.
    static CsvTable ParseTable(std::u16string_view text, CsvReport& report, const CsvDialect& dialect = {});
    // Decode + ParseTable; code page 932 text is decoded into the table itself.
    static CsvTable ReadTable(std::string_view bytes, CsvReport& report, int codePage = 0,
                              const CsvDialect& dialect = {});
    // The same as rows of strings.
    static std::vector<CsvRow> Parse(std::u16string_view text, CsvReport& report);
    static std::vector<CsvRow> ParseBytes(std::string_view bytes, CsvReport& report, int codePage = 0);
    // false when the file cannot be read.
    static bool ReadFile(const std::u16string& path, CsvTable& table, CsvReport& report, int codePage = 0);

private:
    // Parses text into the table, whose text is allocated with at least as
    // many units; text may lie at the start of that same buffer.
    static void ParseInto(std::u16string_view text, CsvTable& table, CsvReport& report, const CsvDialect& dialect);
};

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::u16string& path, std::string& bytes);

}  // namespace qn::adl
