#pragma once
// Text address books with senders: code page 932 comma-separated text that
// starts with "JAD,1", then "[SENDER]" blocks of "item id,value" lines and one
// "[ADDRESS]" block (a line of item ids, then one line per record).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addressbook/core/CsvReader.h"

namespace qn::adl {

using ItemTexts = std::vector<std::pair<int, std::u16string>>;

struct JadContent {
    std::vector<ItemTexts> senders;
    std::vector<int> columns;  // item ids of the address rows
    std::vector<CsvRow> rows;
};

class JadFile {
public:
    static std::string Encode(const JadContent& content);
    // false when the bytes are not a JAD file.
    static bool Decode(std::string_view bytes, JadContent& content, CsvReport& report);
};

}  // namespace qn::adl
