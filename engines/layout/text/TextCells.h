#pragma once
// Text as the layout places it: one cell per character (a grapheme cluster:
// a surrogate pair, a character with its marks and variation selectors),
// except 縦中横 groups of two to four characters, which share one cell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn::pcx::text {

struct Cell {
    char16_t ch = 0;
    char16_t ch2 = 0;  // second character of a 縦中横 cell, else 0
    std::uint16_t format = 0;  // 0 the frame's format, else 1 + its character format
    char16_t ch3 = 0;  // third and fourth characters of a 縦中横 cell, else 0
    char16_t ch4 = 0;
    // The rest of the character's cluster after ch (a low surrogate, marks,
    // variation selectors), else empty. ch alone decides breaking and forms.
    std::u16string tail = {};
    // A half-width character set upright in a full cell of its own in
    // vertical text, as a one-character 縦中横 (a lone digit, the digits of a
    // longer number beside two-digit cells).
    bool upright = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A 縦中横 cell of the characters (two to four), with the format.
Cell GroupCell(std::u16string_view chars, std::uint16_t format);
using CellText = std::vector<Cell>;

// One cell per cluster.
CellText ToCells(std::u16string_view text);
// The cell of the cluster that starts at pos, and where the next one starts.
Cell ClusterCell(std::u16string_view text, std::size_t pos, std::size_t& next);
// The character a cell is measured by: a supplementary character (kanji of
// the extension planes, emoji) measures as a full-width ideograph, whose
// advance it has; marks add none.
char16_t MeasuredChar(const Cell& cell);
// The characters again; a 縦中横 cell is written between "[" and "]" so that
// tests and logs can tell it from separate cells.
std::u16string DescribeCells(const CellText& cells);

}  // namespace qn::pcx::text
