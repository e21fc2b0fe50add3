#include "layout/core/PictureCheck.h"

#include <cstring>

#include "layout/core/PcxCodes.h"
#include "layout/core/PictureHeader.h"
#include "misc/core/ByteStream.h"

namespace qn::pcx {
namespace {

using Bytes = std::span<const std::uint8_t>;
using qn::misc::ReadBe16;
using qn::misc::ReadBe32;
using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

// Deflate never expands more than this, so fewer compressed bytes cannot
// hold the rows a PNG claims.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool IsBitCount(unsigned bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Uncompressed rows must all be there (the last row's padding may be left
// off, as some writers do).
bool BmpWhole(Bytes b, const PictureHeader& h)
{
    const std::uint32_t offset = ReadLe32(b.data() + 10);
    const std::uint32_t headerSize = ReadLe32(b.data() + 14);
    if (b.size() < 30 || offset < 14u + headerSize || offset > b.size())
        return false;
    const unsigned bits = ReadLe16(b.data() + (headerSize == 12 ? 24 : 28));
    const std::uint32_t compression = headerSize == 12 ? 0 : ReadLe32(b.data() + 30);
    if (!IsBitCount(bits))
        return false;
    if (compression == 1 || compression == 2)  // run lengths: the pixel limit bounds them
        return b.size() > offset;
    if (compression != 0 && compression != 3)
        return false;
    const std::uint64_t used = (static_cast<std::uint64_t>(h.width) * bits + 7) / 8;
    const std::uint64_t row = (static_cast<std::uint64_t>(h.width) * bits + 31) / 32 * 4;
    return b.size() - offset >= row * static_cast<std::uint64_t>(h.height - 1) + used;
}

bool PngWhole(Bytes b, const PictureHeader& h)
{
    if (b.size() < 33)
        return false;
    const unsigned depth = b[24];
    const unsigned colourType = b[25];
    const unsigned channels = colourType == 0 || colourType == 3 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2
                              : colourType == 6                 ? 4
                                                                : 0;
    if (channels == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16))
        return false;
    std::uint64_t compressed = 0;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t length = ReadBe32(b.data() + at);
        if (length > b.size() - at - 12)
            return false;
        const std::uint8_t* type = b.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            compressed += length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            const std::uint64_t row = (static_cast<std::uint64_t>(h.width) * channels * depth + 7) / 8 + 1;
            return compressed > 0 && compressed * kMaxDeflateRatio >= row * static_cast<std::uint64_t>(h.height);
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// Segments whole up to the first scan, and the end marker after it (scan
// data stuffs every 0xFF, so 0xFF 0xD9 there is the end).
bool JpegWhole(Bytes b)
{
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return false;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = ReadBe16(b.data() + at + 2);
        if (length < 2 || at + 2 + length > b.size())
            return false;
        at += 2 + length;
        if (marker == 0xDA) {
            for (; at + 1 < b.size(); ++at)
                if (b[at] == 0xFF && b[at + 1] == 0xD9)
                    return true;
            return false;
        }
    }
    return false;
}

// Blocks whole and at least one image; a file that ends after a whole block
// without its trailer still decodes.
bool GifWhole(Bytes b)
{
    if (b.size() < 13)
        return false;
    auto tableSize = [](std::uint8_t flags) -> std::size_t { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; };
    std::size_t at = 13 + tableSize(b[10]);
    auto skipSubBlocks = [&] {
        while (at < b.size()) {
            const std::uint8_t n = b[at++];
            if (n == 0)
                return true;
            at += n;
        }
        return false;
    };
    bool image = false;
    while (at < b.size()) {
        const std::uint8_t kind = b[at++];
        if (kind == 0x3B)
            return image;
        if (kind == 0x21) {
            ++at;  // label
        } else if (kind == 0x2C) {
            if (at + 9 > b.size())
                return false;
            at += 9 + tableSize(b[at + 8]) + 1;  // descriptor, local table, code size
            image = true;
        } else {
            return false;
        }
        if (!skipSubBlocks())
            return false;
    }
    return image && at == b.size();
}

}  // namespace

std::uint32_t CheckPictureBytes(std::span<const std::uint8_t> bytes)
{
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Wmf)
        return bytes.size() >= 22 ? kOk : kPictureDamaged;  // drawn by size, never decoded to its own
    PictureHeader header;
    if (!ReadPictureHeader(bytes, header))
        return kPictureDamaged;
    if (static_cast<std::int64_t>(header.width) * header.height > kMaxPicturePixels)
        return kPictureTooLarge;
    bool whole = true;
    switch (format) {
    case PictureFormat::Bmp: whole = BmpWhole(bytes, header); break;
    case PictureFormat::Png: whole = PngWhole(bytes, header); break;
    case PictureFormat::Jpeg: whole = JpegWhole(bytes); break;
    case PictureFormat::Gif: whole = GifWhole(bytes); break;
    default: break;
    }
    return whole ? kOk : kPictureDamaged;
}

}  // namespace qn::pcx
