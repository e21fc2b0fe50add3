// Picture headers come from any file a user picks: reading them must never
// read past the bytes or accept sizes out of range.
#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/core/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::pcx::PictureHeader header;
    if (qn::pcx::ReadPictureHeader(std::span<const std::uint8_t>(data, size), header)) {
        if (header.width <= 0 || header.height <= 0 || header.width > 65535 || header.height > 65535)
            __builtin_trap();
    }
    return 0;
}
