#pragma once
// Little-endian (and a few big-endian) fields of files and resources: reading and writing at a byte
// pointer (no alignment assumed), a writer that appends to a byte vector, a
// bounds-checked reader, and the CRC-32 that guards the files' bytes.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qn::misc {

// The caller has checked that the bytes lie inside its buffer.
inline std::uint16_t ReadLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadLe32(const std::uint8_t* p)
{
    return ReadLe16(p) | (static_cast<std::uint32_t>(ReadLe16(p + 2)) << 16);
}

// Big-endian fields, as PNG and JPEG store them.
inline std::uint16_t ReadBe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline std::uint32_t ReadBe32(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(ReadBe16(p)) << 16) | ReadBe16(p + 2);
}

inline void WriteLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteLe32(std::uint8_t* p, std::uint32_t v)
{
    WriteLe16(p, static_cast<std::uint16_t>(v));
    WriteLe16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

// Text as UTF-16LE units at p, which has room for them.
inline void WriteUtf16Le(std::uint8_t* p, std::u16string_view text)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty())
            std::memcpy(p, text.data(), 2 * text.size());
    } else {
        for (char16_t c : text) {
            WriteLe16(p, static_cast<std::uint16_t>(c));
            p += 2;
        }
    }
}

// CRC-32 (IEEE 802.3, reflected, as zlib); pass the previous value to continue.
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t previous = 0);

// Appends little-endian fields to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // The fields are written here, inline, each with one growth of the
    // vector: a book's records are millions of them, and a byte at a time
    // made the compiler reread the vector's ends after every byte.
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) { WriteLe16(Extend(2), v); }
    void U32(std::uint32_t v) { WriteLe32(Extend(4), v); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v)
    {
        std::uint8_t* p = Extend(8);
        WriteLe32(p, static_cast<std::uint32_t>(v));
        WriteLe32(p + 4, static_cast<std::uint32_t>(v >> 32));
    }
    void Bytes(std::span<const std::uint8_t> bytes);
    void Utf16(std::u16string_view text) { WriteUtf16Le(Extend(2 * text.size()), text); }
    // Exactly units UTF-16LE units: the text, then zeros.
    void Utf16Field(std::u16string_view text, std::size_t units);
    // A u32 unit count, then the units.
    void Text(std::u16string_view text)
    {
        std::uint8_t* p = Extend(4 + 2 * text.size());
        WriteLe32(p, static_cast<std::uint32_t>(text.size()));
        WriteUtf16Le(p + 4, text);
    }
    void Zeros(std::size_t count);
    // Overwrites a u32 written earlier (a length known only afterwards).
    void PatchU32(std::size_t at, std::uint32_t v);
    std::size_t Size() const { return out_.size(); }

private:
    // count more bytes at the end, the vector grown as push_back would
    // grow it; answers where they go.
    std::uint8_t* Extend(std::size_t count)
    {
        const std::size_t at = out_.size();
        if (out_.capacity() - at < count)
            out_.reserve(std::max(2 * out_.capacity(), at + count));
        out_.resize(at + count);
        return out_.data() + at;
    }
    std::vector<std::uint8_t>& out_;
};

// Counts the bytes a ByteWriter would append for the same calls: the size of
// a large file's part before it is written, to give the bytes room once.
class ByteCounter {
public:
    void U8(std::uint8_t) { size_ += 1; }
    void U16(std::uint16_t) { size_ += 2; }
    void U32(std::uint32_t) { size_ += 4; }
    void I32(std::int32_t) { size_ += 4; }
    void U64(std::uint64_t) { size_ += 8; }
    void Text(std::u16string_view text) { size_ += 4 + 2 * text.size(); }
    std::size_t Size() const { return size_; }

private:
    std::size_t size_ = 0;
};

// Writes the same fields as ByteWriter into bytes given their room
// beforehand (by a ByteCounter): no growth and no reread of a vector per
// field, for the parts of a file that are megabytes. A field that does not
// fit is dropped and leaves the writer failed.
class SpanWriter {
public:
    explicit SpanWriter(std::span<std::uint8_t> out) : p_(out.data()), end_(out.data() + out.size()) {}
    void U8(std::uint8_t v)
    {
        if (Fits(1))
            *p_++ = v;
    }
    void U16(std::uint16_t v)
    {
        if (Fits(2)) {
            WriteLe16(p_, v);
            p_ += 2;
        }
    }
    void U32(std::uint32_t v)
    {
        if (Fits(4)) {
            WriteLe32(p_, v);
            p_ += 4;
        }
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v)
    {
        if (Fits(8)) {
            WriteLe32(p_, static_cast<std::uint32_t>(v));
            WriteLe32(p_ + 4, static_cast<std::uint32_t>(v >> 32));
            p_ += 8;
        }
    }
    void Text(std::u16string_view text)
    {
        if (Fits(4 + 2 * text.size())) {
            WriteLe32(p_, static_cast<std::uint32_t>(text.size()));
            WriteUtf16Le(p_ + 4, text);
            p_ += 4 + 2 * text.size();
        }
    }
    // Every field fitted and the room is used up.
    bool Filled() const { return !failed_ && p_ == end_; }

private:
    bool Fits(std::size_t count)
    {
        if (count <= static_cast<std::size_t>(end_ - p_))
            return true;
        failed_ = true;
        return false;
    }
    std::uint8_t* p_;
    std::uint8_t* end_;
    bool failed_ = false;
};

// Reads little-endian fields from a span. Any read past the end sets the
// failed state, and every read after it yields zeros, so a parser checks once.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64();
    std::span<const std::uint8_t> Bytes(std::size_t count);
    std::u16string Utf16(std::size_t units);
    // A u32 unit count, then the units (ByteWriter::Text). A count above
    // maxUnits or beyond the bytes left fails without reserving memory for it.
    bool Text(std::u16string& out, std::size_t maxUnits = SIZE_MAX);
    bool Ok() const { return !failed_; }
    void Fail() { failed_ = true; }
    std::size_t Remaining() const { return in_.size() - pos_; }
    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ == in_.size(); }

private:
    const std::uint8_t* Take(std::size_t count);
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace qn::misc
