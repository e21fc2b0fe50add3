// Thumbnail files come from any folder the user opens: any bytes either are
// refused or give a picture whose every stored row lies inside them, and
// scaling it to a few sizes reads nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "controls/list/core/PlainBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<PlainBitmap> picture = ReadPlainBitmap(data, size);
    if (!picture)
        return 0;
    const std::size_t rows = picture->stride * static_cast<std::size_t>(picture->height);
    if (picture->pixels < data || picture->pixels + rows > data + size)
        std::abort();
    if (static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) > (1u << 22))
        return 0;  // large pictures only cost time here
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{96, 64}, std::pair{picture->width, picture->height}}) {
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height));
        ScalePlainBitmap(*picture, width, height, out.data(), stride);
    }
    return 0;
}
