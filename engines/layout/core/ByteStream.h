#pragma once
// Little-endian byte writing and bounds-checked reading for the card file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qn::pcx {

class ByteWriter {
public:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Bytes(std::span<const std::uint8_t> bytes);
    void Text(std::u16string_view text);  // u32 unit count, then the units
    std::size_t Size() const { return out_.size(); }
    void PatchU32(std::size_t at, std::uint32_t v);
    std::vector<std::uint8_t>& Data() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

// Every read past the end sets the failed state and yields zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::span<const std::uint8_t> Bytes(std::size_t n);
    bool Text(std::u16string& out, std::size_t maxUnits);
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace qn::pcx
