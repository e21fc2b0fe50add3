#pragma once
// Character formats of a text frame: runs over parts of its text that change
// the frame's own format. They are kept with the area, undone with it and
// stored in card files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qn::pcx {

// Unset fields keep the frame's format.
struct CharFormat {
    std::int32_t size = 0;  // 0.01 mm; 0: the frame's
    std::optional<std::uint32_t> color;
    std::optional<std::u16string> face;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::int32_t scaleAlong = 0;   // percent, 0: the frame's
    std::int32_t scaleAcross = 0;
    bool tateChuYoko = false;      // up to four characters set in one upright cell (vertical text)
    std::optional<bool> shadow;
    std::optional<std::uint32_t> shadowColor;
    std::optional<std::int32_t> underline;  // 0 none, 1-15 a line style
    std::optional<std::int32_t> fill;       // 0 none, 10-100 a tint, 101-107 a pattern
    std::optional<std::uint32_t> fillColor; // of fill and underline
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Text units [start, start + length) of the frame's text; later runs win.
struct FormatRun {
    std::size_t start = 0;
    std::size_t length = 0;
    CharFormat format;
    friend bool operator==(const FormatRun&, const FormatRun&) = default;
};

using FormatRuns = std::vector<FormatRun>;

// Characters a 縦中横 cell holds at most; a longer run stays apart.
inline constexpr std::size_t kMaxTateChuYoko = 4;

}  // namespace qn::pcx
