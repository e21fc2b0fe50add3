// Any bytes given to the CSV reader, the JAD reader built on it, and an
// import of the rows into a small book.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "addressbook/core/Book.h"
#include "addressbook/core/CsvReader.h"
#include "addressbook/core/ImportSheet.h"
#include "addressbook/core/JadFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::adl;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CsvReport report;
    const auto rows = CsvReader::ParseBytes(bytes, report);
    for (const CsvRow& row : rows)
        for (const auto& field : row)
            if (field.size() > kMaxCsvField) __builtin_trap();
    CsvReport listedReport;
    const CsvTable listed = CsvReader::ReadTable(bytes, listedReport, 0, CsvDialect::Listed());
    for (int row = 0; row < listed.rowCount(); ++row)
        for (int column = 0; column < listed.fieldCount(row); ++column)
            if (listed.field(row, column).size() > kMaxCsvField) __builtin_trap();
    JadContent jad;
    CsvReport jadReport;
    JadFile::Decode(bytes, jad, jadReport);

    // Entered records keep their items sorted by id, one per id, none empty;
    // a book too small for the rows is left as it was.
    Book book([] { return Date{2026, 12, 14}; }, 50);
    ImportSheet sheet;
    CsvReport importReport;
    sheet.set(CsvReader::ReadTable(bytes, importReport));
    const std::vector<int> order = {14, 15, 33, 34, 35, 37, 64, 36, 14, 97, 13};
    int entered = 0;
    TransferReport notes;
    sheet.enter(book, order, false, {}, entered, notes);
    if (book.recordCount(-2) != entered) __builtin_trap();
    for (int32_t rid : book.records().order()) {
        const auto& items = book.records().find(rid)->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].second.isEmpty() || (i > 0 && items[i - 1].first >= items[i].first)) __builtin_trap();
    }
    return 0;
}
