#pragma once
// Text as the layout places it: one cell per character, except 縦中横 groups
// of two to four characters, which share one cell.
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
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A 縦中横 cell of the characters (two to four), with the format.
Cell GroupCell(std::u16string_view chars, std::uint16_t format);
using CellText = std::vector<Cell>;

CellText ToCells(std::u16string_view text);
// The characters again; a 縦中横 cell is written between "[" and "]" so that
// tests and logs can tell it from separate cells.
std::u16string DescribeCells(const CellText& cells);

}  // namespace qn::pcx::text
