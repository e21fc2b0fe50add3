/*
 * Makes the shared byte buffers behind pictures, compares them, and loads a file so that the
 * caller's bytes change only after both the read and the check succeed.
 */
#include "layout/core/Picture.h"

#include <algorithm>

#include "layout/core/FileBytes.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/PictureCheck.h"

namespace qn::pcx {

PictureBytes::PictureBytes(std::vector<std::uint8_t> bytes)
    : buffer_(bytes.empty() ? nullptr : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
{
}

bool operator==(const PictureBytes& a, const PictureBytes& b)
{
    // The pointer test spares copies of one buffer a compare of the whole file; two empty ones are
    // both null.
    return a.buffer_ == b.buffer_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::uint32_t ReadPictureFile(const std::filesystem::path& path, PictureBytes& out)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return kFileNotFound;
    if (const std::uint32_t code = CheckPictureBytes(bytes))
        return code;
    out = PictureBytes(std::move(bytes));
    return kOk;
}

}  // namespace qn::pcx
