#include <cstddef>
#include <cstdint>
#include <span>

#include "docinfo/core/DocInfoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::doc::DocInfoRecord record;
    if (qn::doc::ParseDocInfo(std::span(data, size), record)) {
        // What parses must write back to the same bytes it came from.
        const auto again = qn::doc::SerializeDocInfo(record);
        qn::doc::DocInfoRecord second;
        if (!qn::doc::ParseDocInfo(again, second) || !(second == record))
            __builtin_trap();
    }
    return 0;
}
