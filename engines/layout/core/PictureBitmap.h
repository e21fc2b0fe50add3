#pragma once
// A picture's pixels as the program reads them: the bitmap record of the
// picture and of its mask (alpha), rows top-down, before any turn or mirror.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Layout flag 0: the palette and pixels lie at byte offsets from the record's
// start, so the record moves as one block. Width and height are words 4 and 5.
struct PcxBitmapRecord {
    std::uint16_t layoutFlag;
    std::uint16_t reserved0;
    std::uint32_t recordSize;
    std::uint32_t paletteCount;  // RGBQUAD entries
    std::uint32_t reserved1;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t stride;        // bytes per row, a multiple of 4
    std::uint32_t pixelSize;     // stride x height
    std::uint32_t bitsPerPixel;  // 1, 4, 8 or 24; a mask 8 (the alpha byte)
    std::uint32_t paletteOffset; // 0: none
    std::uint32_t pixelOffset;
};
static_assert(sizeof(PcxBitmapRecord) == 44);
static_assert(offsetof(PcxBitmapRecord, width) == 16);

namespace qn::pcx {

// A record with its palette and pixels, 8-byte aligned.
class BitmapRecord {
public:
    const PcxBitmapRecord* Record() const { return reinterpret_cast<const PcxBitmapRecord*>(block_.data()); }
    bool Empty() const { return block_.empty(); }
    void Build(std::int32_t width, std::int32_t height, std::uint32_t bitsPerPixel,
               std::span<const std::uint8_t> palette, std::span<const std::uint8_t> topDownPixels);

private:
    std::vector<std::uint64_t> block_;
};

// Decodes an uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits). A 32-bit
// picture becomes 24 bits with an 8-bit mask when any pixel has alpha; mask is
// left empty for an opaque picture. False for other formats (their decoders
// come with the platform's picture import) and damaged files.
bool DecodeBitmap(std::span<const std::uint8_t> bytes, BitmapRecord& picture, BitmapRecord& mask);

}  // namespace qn::pcx
