#pragma once
// What a card file can hold. The reader refuses anything beyond these, so
// editing refuses it too and a save never writes it: a card that was saved
// always opens again.
#include <cstddef>
#include <cstdint>

#include "layout/core/Area.h"

namespace qn::pcx {

class Document;

inline constexpr std::size_t kMaxCardAreas = 10000;
inline constexpr std::size_t kMaxAreaElements = 64;
// Character formats of a frame, and paragraph formats of a frame, each.
inline constexpr std::size_t kMaxFormatRuns = 100000;
inline constexpr std::size_t kMaxFrameGradientStops = 100;
// An embedded object's storage in one frame.
inline constexpr std::size_t kMaxObjectStorage = 64u << 20;
// Texts of every kind: kMaxTextUnits (RecordFields.h).

// 0, the code ValidateAreaRecord gives, or kCardLimitExceeded.
std::uint32_t CheckAreaLimits(const AreaState& area);
// The same for the document record, its pictures and every area.
std::uint32_t CheckCardLimits(const Document& document);

}  // namespace qn::pcx
