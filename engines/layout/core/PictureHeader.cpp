/*
 * Recognises a picture by its first bytes and reads its size and, where the file states one, its
 * resolution. ReadPictureHeader clears the result, lets PictureFormatOf choose the reader, and
 * clears the result again if that reader refuses. The readers for all formats pass their sizes
 * through Accept, which holds both sides to 1..kMaxPictureSide. They test lengths before they
 * read, since the byte helpers take bare pointers.
 */
#include "layout/core/PictureHeader.h"

#include <cstring>

#include "misc/core/ByteStream.h"

namespace qn::pcx {

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {


using Bytes = std::span<const std::uint8_t>;

// Neither helper checks the length: the caller must know that 2 or 4 bytes exist at that position.
std::uint32_t Be16(Bytes b, std::size_t at) { return qn::misc::ReadBe16(b.data() + at); }
std::uint32_t Be32(Bytes b, std::size_t at) { return qn::misc::ReadBe32(b.data() + at); }

bool Starts(Bytes b, const char* magic, std::size_t n)
{
    return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

std::int32_t DpiFromPerMetre(std::int64_t perMetre)
{
    // One inch is 0.0254 m, and adding 5000 rounds to the nearest: 3780 per metre gives 965120 /
    // 10000 = 96. Values outside the range count as no resolution.
    return perMetre > 0 && perMetre < 1000000 ? static_cast<std::int32_t>((perMetre * 254 + 5000) / 10000) : 0;
}

// Takes 64-bit values so that an unsigned size above the int32 range is refused as too large
// instead of turning negative.
bool Accept(std::int64_t w, std::int64_t h, PictureHeader& out)
{
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        return false;
    out.width = static_cast<std::int32_t>(w);
    out.height = static_cast<std::int32_t>(h);
    return true;
}

bool ReadBmp(Bytes b, PictureHeader& out)
{
    if (b.size() < 26)
        return false;
    const std::uint32_t headerSize = ReadLe32(b.data() + 14);
    // The 12-byte header has 16-bit sizes and no resolution, so the dpi fields stay 0.
    if (headerSize == 12)
        return Accept(ReadLe16(b.data() + 18), ReadLe16(b.data() + 20), out);
    // The resolution fields end at byte 46, so that much must be there before they are read.
    if (headerSize < 40 || b.size() < 46)
        return false;
    const auto w = static_cast<std::int32_t>(ReadLe32(b.data() + 18));
    const auto h = static_cast<std::int32_t>(ReadLe32(b.data() + 22));
    // A negative height is a top-down bitmap of the same size.
    if (!Accept(w, h < 0 ? -static_cast<std::int64_t>(h) : h, out))
        return false;
    out.dpiX = DpiFromPerMetre(static_cast<std::int32_t>(ReadLe32(b.data() + 38)));
    out.dpiY = DpiFromPerMetre(static_cast<std::int32_t>(ReadLe32(b.data() + 42)));
    return true;
}

bool ReadPng(Bytes b, PictureHeader& out)
{
    // IHDR has to be the first chunk; its width and height are then at fixed places, 16 and 20.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return false;
    if (!Accept(Be32(b, 16), Be32(b, 20), out))
        return false;
    // pHYs comes before the first IDAT when present.
    std::size_t at = 8;
    while (at + 8 <= b.size()) {
        const std::uint32_t length = Be32(b, at);
        const Bytes type = b.subspan(at + 4, 4);
        // The loop condition keeps this subtraction from wrapping. A chunk that runs past the end
        // only stops the search: the size is already known, so the picture is still accepted
        // without a resolution.
        if (std::memcmp(type.data(), "IDAT", 4) == 0 || length > b.size() - at - 8)
            break;
        // The data starts at + 8 with two 4-byte densities, so the unit byte is at + 16; unit 1 is
        // the metre. The length test keeps all nine bytes inside the file.
        if (std::memcmp(type.data(), "pHYs", 4) == 0 && length >= 9 && b[at + 16] == 1) {
            out.dpiX = DpiFromPerMetre(Be32(b, at + 8));
            out.dpiY = DpiFromPerMetre(Be32(b, at + 12));
            break;
        }
        // The 12 bytes are length, type and checksum, which the length field does not count.
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
}

bool IsStartOfFrame(std::uint8_t marker)
{
    // The three markers left out lie in the same range but carry tables or are reserved, not a
    // frame size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadJpeg(Bytes b, PictureHeader& out)
{
    // The JFIF segment comes before the frame header, so its resolution waits here until a size
    // has been accepted.
    std::int32_t dpiX = 0, dpiY = 0;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return false;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)  // end, or scan data before any frame header
            return false;
        // The length counts its own two bytes, so less than 2 is invalid and would make the
        // segment size below wrap.
        const std::size_t length = Be16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size())
            return false;
        const Bytes seg = b.subspan(at + 4, length - 2);
        if (marker == 0xE0 && seg.size() >= 12 && std::memcmp(seg.data(), "JFIF\0", 5) == 0) {
            const std::uint8_t units = seg[7];
            const std::uint32_t x = Be16(seg, 8), y = Be16(seg, 10);
            if (units == 1) {
                dpiX = static_cast<std::int32_t>(x);
                dpiY = static_cast<std::int32_t>(y);
            } else if (units == 2) {
                // Unit 2 is dots per centimetre: 118 gives (29972 + 50) / 100 = 300 dpi. Unit 0
                // gives only an aspect ratio and leaves the resolution at 0.
                dpiX = static_cast<std::int32_t>((x * 254 + 50) / 100);
                dpiY = static_cast<std::int32_t>((y * 254 + 50) / 100);
            }
        }
        if (IsStartOfFrame(marker)) {
            // Byte 0 is the sample precision, then come height and width, in that order. A height
            // of 0 is refused by Accept.
            if (seg.size() < 5 || !Accept(Be16(seg, 3), Be16(seg, 1), out))
                return false;
            out.dpiX = dpiX;
            out.dpiY = dpiY;
            return true;
        }
        at += 2 + length;
    }
    return false;
}

// An enhanced metafile's frame is in 0.01 mm: its size at 2540 "dpi".
bool ReadEmf(Bytes b, PictureHeader& out)
{
    if (b.size() < 44 || ReadLe32(b.data() + 40) != 0x464D4520)
        return false;
    // Subtracted in 64 bits, because two int32 edges can lie further apart than an int32 holds. A
    // frame 21000 wide is 210 mm; the side limit allows 655.35 mm.
    const std::int64_t w = static_cast<std::int64_t>(static_cast<std::int32_t>(ReadLe32(b.data() + 32))) -
                           static_cast<std::int32_t>(ReadLe32(b.data() + 24));
    const std::int64_t h = static_cast<std::int64_t>(static_cast<std::int32_t>(ReadLe32(b.data() + 36))) -
                           static_cast<std::int32_t>(ReadLe32(b.data() + 28));
    if (!Accept(w, h, out))
        return false;
    out.dpiX = out.dpiY = 2540;
    return true;
}

}  // namespace

PictureFormat PictureFormatOf(std::span<const std::uint8_t> bytes)
{
    if (Starts(bytes, "BM", 2))
        return PictureFormat::Bmp;
    // The length is passed along because some of these signatures contain zero bytes, which would
    // end a string compare early.
    if (Starts(bytes, "\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (Starts(bytes, "\xFF\xD8", 2))
        return PictureFormat::Jpeg;
    if (Starts(bytes, "GIF87a", 6) || Starts(bytes, "GIF89a", 6))
        return PictureFormat::Gif;
    // Only the first record's type is tested here; ReadEmf looks for the signature. The third
    // byte, 0 here and 9 in a plain old metafile, tells the two apart.
    if (Starts(bytes, "\x01\0\0\0", 4))
        return PictureFormat::Emf;
    // Placeable header, or a plain one: type 1 (memory) or 2 (disk), 9 words.
    if (Starts(bytes, "\xD7\xCD\xC6\x9A", 4) || Starts(bytes, "\x01\0\x09\0", 4) ||
        Starts(bytes, "\x02\0\x09\0", 4))
        return PictureFormat::Wmf;
    return PictureFormat::Unknown;
}

bool ReadPictureHeader(std::span<const std::uint8_t> bytes, PictureHeader& out)
{
    out = {};
    bool ok = false;
    switch (PictureFormatOf(bytes)) {
    case PictureFormat::Bmp: ok = ReadBmp(bytes, out); break;
    case PictureFormat::Png: ok = ReadPng(bytes, out); break;
    case PictureFormat::Jpeg: ok = ReadJpeg(bytes, out); break;
    case PictureFormat::Gif:
        // This is the size of the whole GIF canvas, not of its first image.
        ok = bytes.size() >= 10 && Accept(ReadLe16(bytes.data() + 6), ReadLe16(bytes.data() + 8), out);
        break;
    case PictureFormat::Emf: ok = ReadEmf(bytes, out); break;
    // Old metafiles are recognised but give no size here, so CheckPictureBytes handles them before
    // it asks for a header.
    case PictureFormat::Wmf:
    case PictureFormat::Unknown: break;
    }
    if (!ok)
        out = {};
    return ok;
}

}  // namespace qn::pcx
