// Picture files come from any folder a user picks and from card files: the
// check must never read past the bytes, and what it passes must be a size
// the decoders may allocate.
#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/core/PcxCodes.h"
#include "layout/core/PictureCheck.h"
#include "layout/core/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (qn::pcx::CheckPictureBytes(bytes) != qn::pcx::kOk)
        return 0;
    qn::pcx::PictureHeader header;
    if (qn::pcx::PictureFormatOf(bytes) == qn::pcx::PictureFormat::Wmf)
        return 0;
    if (!qn::pcx::ReadPictureHeader(bytes, header) ||
        static_cast<std::int64_t>(header.width) * header.height > qn::pcx::kMaxPicturePixels)
        __builtin_trap();
    return 0;
}
