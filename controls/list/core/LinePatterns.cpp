/*
 * Supplies the line and shading data that the style lists draw, from fixed tables and from bit
 * patterns. PatternBit defines the bit order, and DashListOfPattern walks a pattern through it to
 * get run lengths. Ruled lines are described twice, as a width code and as strokes, and the two
 * must agree.
 */
#include "controls/list/core/LinePatterns.h"

bool PatternBit(std::uint32_t pattern, std::uint32_t j) {
    if (j >= 32)
        return false;
    // Bytes count from the low end but bits from the top of each byte: in 0x00A0FFFF, bit 16 is
    // the top bit of 0xA0 and is set, while bit 17 is clear.
    std::uint32_t byte = (pattern >> (8 * (j / 8))) & 0xFF;
    return (byte >> (7 - j % 8)) & 1;
}

DashList DashListOfPattern(std::uint32_t length, std::uint32_t pattern) {
    DashList runs;
    if (length == 0)
        return runs;
    // The leading 0 keeps drawn runs at even positions: length 4 with pattern 0x30 has bits 0, 0,
    // 1, 1 and gives {0, 2, 2}.
    if (!PatternBit(pattern, 0))
        runs.push_back(0);
    int run = 0;
    bool current = PatternBit(pattern, 0);
    for (std::uint32_t j = 0; j < length; ++j) {
        bool bit = PatternBit(pattern, j);
        if (bit != current) {
            runs.push_back(run);
            run = 0;
            current = bit;
        }
        ++run;
    }
    // The loop stores a run only when the bit changes, so the last one is added here; the runs
    // then sum to length.
    runs.push_back(run);
    return runs;
}

LineStyleRecord CaptionLineStyle() { return {LineStyleRecord::kText, 0, 1, 0, u"なし"}; }

LineStyleRecord CreateNewLineStyle() { return {LineStyleRecord::kText, 1, 16, 0x0000FFFF, u"新規作成"}; }

LineStyleRecord StockLineStyle(int index) {
    static const std::uint32_t kLengths[kStockLineStyles] = {1, 2, 4, 20, 20};
    static const std::uint32_t kPatterns[kStockLineStyles] = {0x80, 0x80, 0xC0, 0x00A0FFFF, 0x00A0FEFF};
    // An index out of range falls back to style 0, which is solid.
    if (index < 0 || index >= kStockLineStyles)
        index = 0;
    return {LineStyleRecord::kStock, static_cast<std::uint16_t>(index), kLengths[index], kPatterns[index], {}};
}

// Entries 1 to 4 equal what DashListOfPattern makes of the stock style with the same index: 20
// bits of 0x00A0FFFF give {17, 1, 1, 1}. A change to one table needs the same change in the other.
DashList PredefinedLineStyle(int number) {
    switch (number) {
    case 1: return {1, 1};
    case 2: return {2, 2};
    case 3: return {17, 1, 1, 1};
    case 4: return {15, 1, 1, 1, 1, 1};
    case 5: return {6, 2};
    case 6: return {6, 2, 2, 2};
    default: return {};
    }
}

int RuledLineWidthCode(int number) {
    switch (number) {
    case 2: case 5: case 9: case 11: return 2;
    case 3: case 6: return 3;
    case 7: case 12: case 15: return 4;
    case 13: return 5;
    case 14: return 6;
    default: return 1;
    }
}

std::vector<RuledStroke> RuledLineStrokes(int number) {
    const DashList solid, dotted{1, 1}, dashed{4, 2}, dashDot{6, 2, 1, 2}, coarse{2, 2};
    switch (number) {
    case 1: return {{0, 1, solid}};
    case 2: return {{0, 2, solid}};
    case 3: return {{0, 1, solid}, {2, 1, solid}};            // double
    case 4: return {{0, 1, dotted}};
    case 5: return {{0, 2, coarse}};                          // heavy dots
    case 6: return {{0, 1, dashed}, {2, 1, dashed}};          // dashed double
    case 7: return {{0, 2, solid}, {3, 1, solid}};            // thick over thin
    case 8: return {{0, 1, dashed}};
    case 9: return {{0, 2, dashed}};
    case 10: return {{0, 1, dashDot}};
    case 11: return {{0, 2, dashDot}};
    case 12: return {{0, 1, solid}, {2, 2, solid}};           // thin over thick
    case 13: return {{0, 1, solid}, {2, 1, solid}, {4, 1, solid}};  // triple
    case 14: return {{0, 2, solid}, {4, 2, solid}};           // heavy double
    case 15: return {{0, 4, solid}};
    default: return {};
    }
}

bool ShadingPattern(int number, std::array<std::uint8_t, 8>& rows) {
    static const std::uint8_t kPatterns[8][8] = {
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // sparse dots
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // dots
        {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // half tone
        {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal lines
        {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // vertical lines
        {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // diagonal
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // grid
        {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},  // dense
    };
    if (number == 16) {
        rows.fill(0xFF);
        return true;
    }
    // On false, rows keeps whatever the caller had in it.
    if (number < 0 || number > 7)
        return false;
    for (int y = 0; y < 8; ++y)
        rows[y] = kPatterns[number][y];
    return true;
}
