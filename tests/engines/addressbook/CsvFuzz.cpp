// Any bytes given to the CSV reader and the JAD reader built on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "addressbook/core/CsvReader.h"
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
    return 0;
}
