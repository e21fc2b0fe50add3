#pragma once
// The character-format attribute record that PCX_GetCharacterFormatAttribute
// fills: the format of the edited frame's selection, 23 words in order. The
// caller constructs the record and releases its font name.
#include <cstdint>

#include "runtime/core/SprData.h"

struct PcxCharFormatAttr {
    std::int32_t bold;          // 0/1
    std::int32_t italic;
    std::int32_t shadow;
    double size;                // millimetres
    std::int32_t ratioA;        // percent across the line (command 9)
    std::int32_t ratioB;        // percent along the line (command 10)
    std::int32_t underline;     // 0 none, 1-15 a line style
    std::int32_t fill;          // 0 none, 10-100 a tint, 101-107 a pattern
    std::int32_t rotation;      // degrees 0-359
    std::int32_t unused[2];
    std::uint32_t color;
    std::uint32_t shadowColor;
    std::uint32_t fillColor;
    CSprData fontName;          // text
    std::int32_t fontIsStandard;  // 1: the face is the frame's own
    std::int32_t sizeIsStandard;  // 1: the size is the frame's own
};
