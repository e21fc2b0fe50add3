#pragma once
// Little-endian field reading and writing for the container's bytes, and the
// CRC-32 that guards them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qn::vda {

// CRC-32 (IEEE 802.3, reflected, as zlib); pass the previous value to continue.
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t previous = 0);

// Appends little-endian fields to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void Bytes(std::span<const std::uint8_t> bytes);
    // Exactly units UTF-16LE units: the text, then zeros.
    void Utf16Field(std::u16string_view text, std::size_t units);
    void Utf16(std::u16string_view text);
    void Zeros(std::size_t count);
    std::size_t Size() const { return out_.size(); }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads little-endian fields from a span; any read past the end sets the
// failed flag and returns zeros, so a parser checks once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    std::span<const std::uint8_t> Bytes(std::size_t count);
    std::u16string Utf16(std::size_t units);
    bool Failed() const { return failed_; }
    std::size_t Remaining() const { return in_.size() - pos_; }
    std::size_t Position() const { return pos_; }

private:
    const std::uint8_t* Take(std::size_t count);
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace qn::vda
