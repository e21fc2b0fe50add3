#pragma once
// What the style lists draw, as data: the dash lists of line styles, the
// strokes of the ruled lines and the 8 x 8 shading patterns. The drawing
// layer turns them into pixels; keeping them here lets them be checked
// without a window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Run lengths, drawn first: {3, 1} is 3 on, 1 off, repeated. An empty list
// is a solid line; a list that starts with 0 starts with a gap.
using DashList = std::vector<int>;

// A line-style row of the line-style list and select.
struct LineStyleRecord {
    enum Kind : std::uint16_t { kText = 0, kStock = 1, kUser = 2 };
    std::uint16_t kind = kText;
    std::uint16_t index = 0;      // stock 0-4, user table position, 0/1 for the text rows
    std::uint32_t length = 0;     // significant bits of the pattern
    std::uint32_t pattern = 0;    // bit j = byte j / 8 in memory order, top bit first
    std::u16string text;          // text rows only
};

// One entry of a user line-style table.
struct UserLineStyle {
    std::uint32_t length = 0;
    std::uint32_t pattern = 0;
};

// Bit j of a record's pattern (0 past 32 bits).
bool PatternBit(std::uint32_t pattern, std::uint32_t j);
// The runs of equal bits among bits 0 .. length - 1, starting with a drawn
// run (of length 0 when bit 0 is clear). Empty for length 0.
DashList DashListOfPattern(std::uint32_t length, std::uint32_t pattern);

// The rows every line-style control knows.
LineStyleRecord CaptionLineStyle();      // "なし"
LineStyleRecord CreateNewLineStyle();    // "新規作成"
LineStyleRecord StockLineStyle(int index);  // 0-4
inline constexpr int kStockLineStyles = 5;

// The drawing layer's predefined line styles 0-6 (the five stock styles,
// then a dash and a dash-dot). Empty (solid) outside the range.
DashList PredefinedLineStyle(int number);

// The width code of ruled line n (1-15) as the decoration list asks for it.
int RuledLineWidthCode(int number);

// A ruled line is a few horizontal strokes one above the other.
struct RuledStroke {
    int offset;       // rows below the line's top
    int thickness;    // rows
    DashList dashes;  // in pixels
};
// The strokes of ruled line n (1-15); empty outside the range. Their total
// height is the line's width code.
std::vector<RuledStroke> RuledLineStrokes(int number);

// Shading patterns 0-7 as eight rows, top bit leftmost; a set bit takes the
// foreground colour. Pattern 16 is solid. False for any other number.
bool ShadingPattern(int number, std::array<std::uint8_t, 8>& rows);
