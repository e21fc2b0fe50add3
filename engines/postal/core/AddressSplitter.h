#pragma once
// Splits a free address into typed parts, and the part block that
// ZIP_SeperateAddress hands out: {u32 total size, u32 count, per part
// {u32 n, n UTF-16 characters, u32 kind}}, little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::postal {

class CZipLookup;

enum PartKind : std::uint32_t {
    kPartPrefecture = 1,
    kPartCity = 2,
    kPartTown = 3,
    kPartOaza = 4,       // 大字/字
    kPartDistrict = 5,   // 小字, a named district or a building of the dictionary
    kPartBlock = 32,     // 丁目 part, or the first number of a hyphenated address
    kPartLot = 33,       // 番地, 番, 号, -n ...
    kPartBuilding = 34,  // the rest: building, floor and room
};

inline constexpr std::size_t kMaxPartLength = 255;

struct AddressPart {
    std::u16string text;
    std::uint32_t kind = 0;
    bool operator==(const AddressPart&) const = default;
};

// The dictionary names the places (lookup may be null: numbers only). Parts
// keep the caller's text; a part longer than 255 characters continues in
// further parts of the same kind. A postal code written in front is no part:
// it goes to *leadingCode when asked (nothing when there is none).
std::vector<AddressPart> SplitAddress(const CZipLookup* lookup, std::u16string_view address,
                                      std::optional<std::uint32_t>* leadingCode = nullptr);

// The parts after the places: districts, block, lot and building.
std::vector<AddressPart> SplitNumbers(std::u16string_view rest);

// Writes the block when capacity allows; returns the size the block needs.
std::size_t EncodeAddressParts(const std::vector<AddressPart>& parts, void* block, std::size_t capacity);
// Reads a block; nothing when it is malformed or its size word differs from size.
std::optional<std::vector<AddressPart>> DecodeAddressParts(const void* block, std::size_t size);

}  // namespace qn::postal
