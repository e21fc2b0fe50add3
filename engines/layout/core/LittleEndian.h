#pragma once
// Little-endian words at byte offsets of a picture file (the caller has
// checked that they lie inside it).
#include <cstddef>
#include <cstdint>
#include <span>

namespace qn::pcx {

inline std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

inline std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace qn::pcx
