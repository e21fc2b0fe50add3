/*
 * Turns the bytes of an uncompressed bitmap file into one flat record for the colours and, where
 * alpha is used, a second one for the mask. DecodeBitmap checks the header, the pixel range and
 * the palette range before it allocates rows, then copies the rows top-down and hands them to
 * Build. Build lays header, palette and pixels end to end in a single block, with offsets in place
 * of pointers.
 */
#include "layout/core/PictureBitmap.h"
#include "layout/core/PictureHeader.h"

#include <cstring>

#include "misc/core/ByteStream.h"

namespace qn::pcx {

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::int64_t kMaxBytes = 256 << 20;

std::uint32_t StrideOf(std::int64_t width, std::uint32_t bits)
{
    // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    return static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
}

}  // namespace

// The sizes come from the spans, not from width and height, so the caller must pass rows already
// padded to StrideOf and a palette of whole 4-byte entries. With 256 colours the pixels start at
// 44 + 1024 = 1068.
void BitmapRecord::Build(std::int32_t width, std::int32_t height, std::uint32_t bitsPerPixel, Bytes palette,
                         Bytes topDownPixels)
{
    PcxBitmapRecord head{};
    head.width = width;
    head.height = height;
    head.bitsPerPixel = bitsPerPixel;
    head.stride = StrideOf(width, bitsPerPixel);
    head.pixelSize = static_cast<std::uint32_t>(topDownPixels.size());
    head.paletteCount = static_cast<std::uint32_t>(palette.size() / 4);
    head.paletteOffset = palette.empty() ? 0 : sizeof head;
    head.pixelOffset = static_cast<std::uint32_t>(sizeof head + palette.size());
    head.recordSize = static_cast<std::uint32_t>(head.pixelOffset + topDownPixels.size());
    // The block is counted in 8-byte words, rounded up, while recordSize stays exact: 92 bytes
    // take 12 words, and the 4 bytes left over stay 0.
    block_.assign((head.recordSize + 7) / 8, 0);
    auto* at = reinterpret_cast<std::uint8_t*>(block_.data());
    std::memcpy(at, &head, sizeof head);
    if (!palette.empty())
        std::memcpy(at + head.paletteOffset, palette.data(), palette.size());
    if (!topDownPixels.empty())
        std::memcpy(at + head.pixelOffset, topDownPixels.data(), topDownPixels.size());
}

bool DecodeBitmap(Bytes b, BitmapRecord& picture, BitmapRecord& mask)
{
    // Both are cleared first, so a refused file leaves no earlier picture or mask behind.
    picture = {};
    mask = {};
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || ReadLe32(b.data() + 14) < 40)
        return false;
    const std::uint32_t headerSize = ReadLe32(b.data() + 14);
    const std::int64_t width = static_cast<std::int32_t>(ReadLe32(b.data() + 18));
    const std::int64_t rawHeight = static_cast<std::int32_t>(ReadLe32(b.data() + 22));
    const std::uint32_t bits = ReadLe16(b.data() + 28), compression = ReadLe32(b.data() + 30);
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide || compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    const std::uint32_t stride = StrideOf(width, bits);
    const std::int64_t pixelBytes = static_cast<std::int64_t>(stride) * height;
    const std::uint32_t offset = ReadLe32(b.data() + 10);
    // The offset is compared with the size before it is subtracted, or the unsigned difference
    // would wrap. Full rows are required, the last one's padding included, because the copy below
    // reads whole strides.
    if (pixelBytes > kMaxBytes || offset > b.size() || b.size() - offset < static_cast<std::uint64_t>(pixelBytes))
        return false;

    std::vector<std::uint8_t> palette;
    if (bits <= 8) {
        std::uint32_t count = ReadLe32(b.data() + 46);
        // A count of 0 means a full table: 16 entries at 4 bits. A larger count is cut to what the
        // pixel bits can address.
        if (count == 0 || count > (1u << bits))
            count = 1u << bits;
        const std::size_t at = 14 + static_cast<std::size_t>(headerSize);
        // The palette has to fit between the end of the header and the first pixel.
        if (at > offset || (offset - at) / 4 < count)
            return false;
        palette.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4 * count));
    }
    const std::uint32_t outBits = bits == 32 ? 24 : bits;
    const std::uint32_t outStride = StrideOf(width, outBits), maskStride = StrideOf(width, 8);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(outStride) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> alpha(bits == 32 ? static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(height) : 0);
    bool anyAlpha = false;
    for (std::int64_t y = 0; y < height; ++y) {
        // A bottom-up file keeps its last row first: with height 3, output row 0 comes from file
        // row 2.
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* src = b.data() + offset + fileRow * stride;
        std::uint8_t* dst = pixels.data() + y * outStride;
        if (bits != 32) {
            // Below 32 bits the input and output strides are equal, so the row goes over with its
            // padding.
            std::memcpy(dst, src, stride);
            continue;
        }
        for (std::int64_t x = 0; x < width; ++x) {
            // The fourth byte of each pixel goes to the mask; row padding in both outputs keeps
            // the 0 it was created with.
            std::memcpy(dst + 3 * x, src + 4 * x, 3);
            alpha[static_cast<std::size_t>(y * maskStride + x)] = src[4 * x + 3];
            anyAlpha = anyAlpha || src[4 * x + 3] != 0;
        }
    }
    const auto w = static_cast<std::int32_t>(width), h = static_cast<std::int32_t>(height);
    picture.Build(w, h, outBits, palette, pixels);
    // A 32-bit bitmap whose alpha bytes are all 0 does not use them.
    if (anyAlpha)
        mask.Build(w, h, 8, {}, alpha);
    return true;
}

}  // namespace qn::pcx
