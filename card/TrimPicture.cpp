#include "card/TrimPicture.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "layout/win/PictureCache.h"

namespace {

// The layout's decoded pixels (premultiplied alpha) laid over white, as the
// trimming view shows them.
TrimPicture OverWhite(const qn::pcx::DecodedPicture& decoded) {
    TrimPicture out;
    out.width = decoded.width;
    out.height = decoded.height;
    out.pixels.resize(decoded.pixels.size());
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
        const std::uint32_t p = decoded.pixels[i];
        const std::uint32_t uncovered = 255 - (p >> 24);
        std::uint32_t q = 0;
        for (int shift = 0; shift < 24; shift += 8)
            q |= std::min<std::uint32_t>(((p >> shift) & 0xFF) + uncovered, 255) << shift;
        out.pixels[i] = q;
    }
    return out;
}

bool DecodeStored(std::span<const std::uint8_t> bytes, qn::pcx::DecodedPicture& decoded) {
    return qn::pcx::DecodePicture(qn::pcx::PictureBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), decoded);
}

}  // namespace

TrimPicture LoadTrimPicture(PCXDOC document, int area) {
    HGLOBAL block = static_cast<HGLOBAL>(PCX_GetImageData(document, area));
    if (!block)
        return {};
    qn::pcx::DecodedPicture picture;
    bool decoded = false;
    const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(block));
    const std::size_t size = ::GlobalSize(block);
    if (p && size > 4) {
        // A byte count comes before the file's bytes.
        std::uint32_t count = 0;
        std::memcpy(&count, p, 4);
        const std::size_t n = std::min<std::size_t>(count, size - 4);
        decoded = DecodeStored({p + 4, n}, picture);
    }
    if (p)
        ::GlobalUnlock(block);
    ::GlobalFree(block);
    if (!decoded)
        return {};
    return OverWhite(qn::pcx::TurnPicture(picture, PCX_GetRotatePicture(document, area), PCX_GetMirrorPicture(document, area)));
}
