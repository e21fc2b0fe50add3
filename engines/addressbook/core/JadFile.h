#pragma once
// Text address books with senders: comma-separated text (code page 932, or
// UTF-8 with a byte-order mark) that starts with "JAD,1", then "[SENDER]" blocks of "item id,value" lines and one
// "[ADDRESS]" block (a line of item ids, then one line per record).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addressbook/core/CsvReader.h"
#include "addressbook/core/TransferReport.h"

namespace qn::adl {

using ItemTexts = std::vector<std::pair<int, std::u16string>>;

struct JadContent {
    std::vector<ItemTexts> senders;
    std::vector<int> columns;  // item ids of the address rows
    std::vector<CsvRow> rows;
    std::vector<std::int32_t> rids;  // the record of each row, for reports (may be empty)
};

class JadFile {
public:
    // The file's bytes; what the encoding changed goes into report (records
    // by rid, senders by their number with rid 0).
    static std::string Encode(const JadContent& content, int codePage, TransferReport& report);
    // false when the bytes are not a JAD file.
    static bool Decode(std::string_view bytes, JadContent& content, CsvReport& report);
};

}  // namespace qn::adl
