#pragma once
// The generated CP932 pair table (see tools/gen/cp932_table.py).
#include <cstdint>

namespace qn::misc::detail {

struct Cp932Pair {
    std::uint16_t code;     // one byte (0x00-0xFF) or lead << 8 | trail
    std::uint16_t unicode;  // UTF-16 code unit (the table has only BMP characters)
    std::uint8_t direction;  // 0 both ways, 1 decode only, 2 encode only
};

extern const Cp932Pair kCp932Pairs[];
extern const unsigned kCp932PairCount;

}  // namespace qn::misc::detail
