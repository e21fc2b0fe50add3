#pragma once
// Character classes of Japanese line composition: how a character stands in
// vertical text and where lines may not start or end.
#include <cstdint>

#include "layout/core/DisplayList.h"

namespace qn::pcx::text {

struct VerticalForm {
    Orientation orientation = Orientation::Upright;
    // Ink shift inside the cell in eighths of an em (right and up positive),
    // for drawings that use the horizontal font.
    std::int8_t shiftRight = 0;
    std::int8_t shiftUp = 0;
};

// Half-width katakana and punctuation take the forms of their full-width counterparts.
VerticalForm VerticalFormOf(char16_t ch);

bool IsSmallKana(char16_t ch);
// Characters that never start a line (JIS X 4051, LineBreakClasses.h):
// closing brackets, 、。, ！？‼⁉, ・：；, small kana, ー, 〜, ℃ ％ and the like.
bool IsLineStartProhibited(char16_t ch);
// Characters that never end a line: opening brackets, ￥ ＃ ＄ and the like.
bool IsLineEndProhibited(char16_t ch);
// Hyphens, dashes and ー that address texts use between numbers.
bool IsHyphenLike(char16_t ch);

}  // namespace qn::pcx::text
