#include "misc/core/ByteStream.h"

#include <array>
#include <cstring>

namespace qn::misc {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t previous)
{
    std::uint32_t c = ~previous;
    for (std::uint8_t b : data)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return ~c;
}

void ByteWriter::U16(std::uint16_t v)
{
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v)
{
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::U64(std::uint64_t v)
{
    U32(static_cast<std::uint32_t>(v));
    U32(static_cast<std::uint32_t>(v >> 32));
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

void ByteWriter::Utf16(std::u16string_view text)
{
    for (char16_t c : text)
        U16(static_cast<std::uint16_t>(c));
}

void ByteWriter::Utf16Field(std::u16string_view text, std::size_t units)
{
    const std::size_t n = text.size() < units ? text.size() : units;
    Utf16(text.substr(0, n));
    Zeros(2 * (units - n));
}

void ByteWriter::Text(std::u16string_view text)
{
    U32(static_cast<std::uint32_t>(text.size()));
    Utf16(text);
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
