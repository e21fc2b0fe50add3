#pragma once
// The serialised form of a value, little-endian: "SPR1", then one encoded value
// (a tag byte and its payload; lists hold their elements, records their keys).
// Objects and references are not serialisable and are written as NIL.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/core/SprData.h"

namespace qn::spr {

std::size_t SerializedSize(const CSprData* v);
// Writes into buffer; the bytes written, or 0 when size is too small.
std::size_t Serialize(void* buffer, std::size_t size, const CSprData* v);
std::vector<std::uint8_t> Serialize(const CSprData& v);
// Reads one serialised value into out and returns the bytes it consumed (the
// caller can tell a block with bytes left over). A block that ends early
// raises 0x800A0141; a bad magic, tag or nesting raises a type error. out is
// empty after a failure.
std::size_t Deserialize(CSprData* out, const void* block, std::size_t size);

}  // namespace qn::spr
