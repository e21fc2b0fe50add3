#pragma once
// The size of one tile of a repeated background picture, in percent: the
// list the pattern-size fields offer and how a typed size is read.
#include <array>
#include <cstdint>
#include <string_view>

namespace background {

inline constexpr int kSmallestPattern = 10, kLargestPattern = 400;
// The list of the pattern-size field: 10, then 20 to 400 in steps of 20.
std::array<int, 21> PatternSizeList();
int ClampPatternSize(int percent);
// What the typed field means: its leading digits as a number, clamped.
int PatternSizeFromText(std::wstring_view text);

// Whether a picture sample (of the card's or a frame's background, or a
// letter-paper line) is one picture over its area (true) or a pattern
// repeated across it: a sample that says its own placement (flag bit 1) is
// one picture when its flag word is exactly 2; any other follows its
// category, whose flag word 0 means one picture.
bool IsPlainSample(std::uint32_t sampleFlags, std::uint32_t categoryFlags);

}  // namespace background
