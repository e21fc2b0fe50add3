/*
 * Offers the pattern sizes in percent, reads a typed size into the same limits, and tells from two
 * flag words whether a sample is one picture or a repeated tile.
 */
#include "card/core/PatternSize.h"

#include <algorithm>

namespace background {

std::array<int, 21> PatternSizeList() {
    std::array<int, 21> sizes{};
    sizes[0] = 10;
    // Starts at 1 because 0 * 20 would fall below the smallest size; the last entry is 20 * 20 =
    // 400.
    for (std::size_t i = 1; i < sizes.size(); ++i)
        sizes[i] = static_cast<int>(i) * 20;
    return sizes;
}

int ClampPatternSize(int percent) { return std::clamp(percent, kSmallestPattern, kLargestPattern); }

int PatternSizeFromText(std::wstring_view text) {
    // Text without a leading digit stays 0 and is clamped to 10; "150%" gives 150.
    long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        // Past the largest size more digits change nothing.
        value = std::min<long>(value * 10 + (c - L'0'), 100000);
    }
    return ClampPatternSize(static_cast<int>(value));
}

bool IsPlainSample(std::uint32_t sampleFlags, std::uint32_t categoryFlags) {
    constexpr std::uint32_t kOwnPlacement = 0x2;
    if (sampleFlags & kOwnPlacement)
        return sampleFlags == kOwnPlacement;
    return categoryFlags == 0;
}

}  // namespace background
