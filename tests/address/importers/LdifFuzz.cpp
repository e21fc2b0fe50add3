// Any bytes read as LDIF: no crash, and every contact read has something to import.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "address/importers/core/LdifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = qn::importers::ReadLdif(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& contact : result.contacts)
        if (!contact.WorthImporting())
            __builtin_trap();
    return 0;
}
