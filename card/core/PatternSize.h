#pragma once
// The size of one tile of a repeated background picture, in percent: the
// list the pattern-size fields offer and how a typed size is read.
#include <array>
#include <string_view>

namespace background {

inline constexpr int kSmallestPattern = 10, kLargestPattern = 400;
// The list of the pattern-size field: 10, then 20 to 400 in steps of 20.
std::array<int, 21> PatternSizeList();
int ClampPatternSize(int percent);
// What the typed field means: its leading digits as a number, clamped.
int PatternSizeFromText(std::wstring_view text);

}  // namespace background
