#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parts/core/PartsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qn::parts::PartsNode root;
    if (qn::parts::ParsePartsFile(bytes, root)) {
        // What reads must write out to a file that reads to the same text.
        const std::string again = qn::parts::WritePartsFile(root);
        qn::parts::PartsNode second;
        if (!qn::parts::ParsePartsFile(again, second) || qn::parts::WritePartsFile(second) != again)
            __builtin_trap();
    }
    return 0;
}
