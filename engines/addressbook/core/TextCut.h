#pragma once
// Cutting a text to a number of UTF-16 units without splitting a character:
// a surrogate pair, or a base character and the combining marks and
// variation selectors that follow it, stay together or go together.
#include <cstddef>
#include <string>
#include <string_view>

namespace qn::adl {

// True for units that belong to the character before them.
inline bool ContinuesCharacter(std::u16string_view text, std::size_t at)
{
    const char16_t c = text[at];
    if (c >= 0xDC00 && c <= 0xDFFF) {
        // A low surrogate; a pair that is a variation selector (U+E0100-E01EF)
        // or a tag also clings to what comes before it.
        if (at > 0 && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF) return true;
        return false;
    }
    if (c == 0xDB40 && at + 1 < text.size() && text[at + 1] >= 0xDD00 && text[at + 1] <= 0xDDEF) return true;
    return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D;
}

// The length text keeps when cut to at most max units at a character boundary.
inline std::size_t CutLength(std::u16string_view text, std::size_t max)
{
    if (text.size() <= max) return text.size();
    std::size_t n = max;
    while (n > 0 && ContinuesCharacter(text, n)) --n;
    return n;
}

// Cuts text to at most max units at a character boundary; true when it cut.
inline bool CutAtCharacter(std::u16string& text, std::size_t max)
{
    if (text.size() <= max) return false;
    text.resize(CutLength(text, max));
    return true;
}

}  // namespace qn::adl
