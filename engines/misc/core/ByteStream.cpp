#include "misc/core/ByteStream.h"

#include <array>
#include <cstring>

namespace qn::misc {
namespace {

// Eight tables, so that eight bytes take one step (slicing-by-8): a book of
// 100,000 records is checked on every save and open.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr CrcTables kCrc = MakeCrcTables();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t previous)
{
    std::uint32_t c = ~previous;
    const std::uint8_t* p = data.data();
    std::size_t n = data.size();
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t lo = ReadLe32(p) ^ c;
        const std::uint32_t hi = ReadLe32(p + 4);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^ kCrc[4][lo >> 24] ^
            kCrc[3][hi & 0xFF] ^ kCrc[2][(hi >> 8) & 0xFF] ^ kCrc[1][(hi >> 16) & 0xFF] ^ kCrc[0][hi >> 24];
    }
    for (; n > 0; --n, ++p)
        c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return ~c;
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes)
{
    // resize and copy: GCC 12 at -O3 misreads insert() into an empty vector
    if (bytes.empty())
        return;
    const std::size_t at = out_.size();
    out_.resize(at + bytes.size());
    std::memcpy(out_.data() + at, bytes.data(), bytes.size());
}

void ByteWriter::Utf16Field(std::u16string_view text, std::size_t units)
{
    const std::size_t n = text.size() < units ? text.size() : units;
    Utf16(text.substr(0, n));
    Zeros(2 * (units - n));
}

void ByteWriter::Zeros(std::size_t count)
{
    out_.insert(out_.end(), count, 0);
}

void ByteWriter::PatchU32(std::size_t at, std::uint32_t v)
{
    WriteLe32(out_.data() + at, v);
}

const std::uint8_t* ByteReader::Take(std::size_t count)
{
    if (failed_ || count > in_.size() - pos_) {
        failed_ = true;
        return nullptr;
    }
    const std::uint8_t* p = in_.data() + pos_;
    pos_ += count;
    return p;
}

std::uint8_t ByteReader::U8()
{
    const std::uint8_t* p = Take(1);
    return p ? p[0] : 0;
}

std::uint16_t ByteReader::U16()
{
    const std::uint8_t* p = Take(2);
    return p ? ReadLe16(p) : 0;
}

std::uint32_t ByteReader::U32()
{
    const std::uint8_t* p = Take(4);
    return p ? ReadLe32(p) : 0;
}

std::uint64_t ByteReader::U64()
{
    const std::uint64_t lo = U32();
    const std::uint64_t hi = U32();
    return lo | (hi << 32);
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count)
{
    const std::uint8_t* p = Take(count);
    return p ? std::span<const std::uint8_t>(p, count) : std::span<const std::uint8_t>();
}

std::u16string ByteReader::Utf16(std::size_t units)
{
    if (failed_ || units > Remaining() / 2) {
        failed_ = true;
        return {};
    }
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(U16());
    return text;
}

bool ByteReader::Text(std::u16string& out, std::size_t maxUnits)
{
    const std::uint32_t n = U32();
    if (failed_ || n > maxUnits || n > Remaining() / 2) {
        failed_ = true;
        return false;
    }
    out = Utf16(n);
    return Ok();
}

}  // namespace qn::misc
