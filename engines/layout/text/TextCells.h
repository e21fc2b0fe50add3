#pragma once
// Text as the layout places it: one cell per character, except 縦中横 pairs,
// which share one cell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn::pcx::text {

struct Cell {
    char16_t ch = 0;
    char16_t ch2 = 0;  // second character of a 縦中横 pair, else 0
    std::uint16_t format = 0;  // 0 the frame's format, else 1 + its character format
    friend bool operator==(const Cell&, const Cell&) = default;
};
using CellText = std::vector<Cell>;

CellText ToCells(std::u16string_view text);
// The characters again; a 縦中横 pair is written between "[" and "]" so that
// tests and logs can tell it from two cells.
std::u16string DescribeCells(const CellText& cells);

}  // namespace qn::pcx::text
