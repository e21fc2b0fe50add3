/*
 * Turns integers and UTF-16 text into little-endian bytes and back. ByteWriter only appends, apart
 * from PatchU32, which overwrites. ByteReader moves one position through a borrowed span, and its
 * first failed read makes all later ones fail, so callers can read several fields and test Ok()
 * once.
 */
#include "layout/core/ByteStream.h"

namespace qn::pcx {

void ByteWriter::U16(std::uint16_t v)
{
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes)
{
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

// The count is in UTF-16 units, not bytes or characters: a surrogate pair counts as two.
void ByteWriter::Text(std::u16string_view text)
{
    U32(static_cast<std::uint32_t>(text.size()));
    for (char16_t c : text)
        U16(static_cast<std::uint16_t>(c));
}

// The four bytes from at on must already have been written; there is no range check.
void ByteWriter::PatchU32(std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint8_t ByteReader::U8()
{
    if (!ok_ || Remaining() < 1) {
        ok_ = false;
        return 0;
    }
    return data_[pos_++];
}

std::uint16_t ByteReader::U16()
{
    if (!ok_ || Remaining() < 2) {
        ok_ = false;
        return 0;
    }
    const std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::U32()
{
    if (!ok_ || Remaining() < 4) {
        ok_ = false;
        return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t n)
{
    if (!ok_ || Remaining() < n) {
        ok_ = false;
        return {};
    }
    auto part = data_.subspan(pos_, n);
    pos_ += n;
    return part;
}

bool ByteReader::Text(std::u16string& out, std::size_t maxUnits)
{
    const std::uint32_t n = U32();
    // Checked before the resize, so a false count allocates nothing. Halving what remains avoids
    // overflow in n * 2: with 5 bytes left, 3 units fail because 5 / 2 is 2.
    if (!ok_ || n > maxUnits || Remaining() / 2 < n) {
        ok_ = false;
        return false;
    }
    out.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        out[i] = static_cast<char16_t>(U16());
        if (out[i] == 0) {  // texts never hold NUL
            ok_ = false;
            return false;
        }
    }
    return true;
}

}  // namespace qn::pcx
