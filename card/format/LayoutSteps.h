#pragma once
// The small steps of the address-side layout pages: start, length, width
// ratio and gap values of a frame's layout, each kept in its range. A start
// and a length together never pass the whole line.
#include <cstdint>

namespace layoutstep {

// The line's length in layout units; starts, lengths and ratios are parts of it.
inline constexpr std::int32_t kWhole = 32767;
inline constexpr std::int32_t kMaxStart = 29490, kStartStep = 421;
inline constexpr std::int32_t kMinLength = 3276, kLengthStep = 468;
inline constexpr std::int32_t kMinRatio = 8191, kMaxRatio = 65534, kRatioStep = 1638;
inline constexpr std::int32_t kMaxGap = 65534, kGapStep = 1310;

enum class Kind { Start, Length, Ratio, Gap };

// An item's layout entry: start, a kept value, length, gap after, width ratio.
enum Entry { kStart = 0, kLength = 2, kGapAfter = 3, kRatio = 4 };

// One step up or down of the value; a start or length step may cut the
// other one of the entry (partner) so that both fit the line.
void Step(Kind kind, bool up, std::int32_t& value, std::int32_t* partner = nullptr);
// Whether a step that way can still change the value.
bool CanStep(Kind kind, bool up, std::int32_t value);

}  // namespace layoutstep
