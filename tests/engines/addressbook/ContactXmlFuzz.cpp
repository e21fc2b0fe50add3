// Any bytes read as a ContactXML file: no crash, and a read either gives
// rows of every column or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "addressbook/core/ContactXmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = qn::adl::DecodeContactXml(std::string_view(reinterpret_cast<const char*>(data), size), 1000);
    if (read.result != qn::adl::ContactXmlResult::Ok && !read.rows.empty()) __builtin_trap();
    for (const auto& row : read.rows)
        if (row.size() != qn::adl::ContactXmlColumns().size()) __builtin_trap();
    return 0;
}
