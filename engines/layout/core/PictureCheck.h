#pragma once
// Whether picture bytes from outside (a user's file, a card file) are whole
// and small enough to decode: checked before a picture is taken into a card
// and before one is decoded, so that a damaged or hostile file is refused
// with a message and never makes the decoder allocate what its header claims.
#include <cstdint>
#include <span>

namespace qn::pcx {

// Most pixels a picture may have: 8192 x 8192, 256 MB decoded at 32 bits.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// kOk, kPictureDamaged (cut short, inconsistent, or no picture format the
// engine reads) or kPictureTooLarge.
std::uint32_t CheckPictureBytes(std::span<const std::uint8_t> bytes);

}  // namespace qn::pcx
