#pragma once
// The label under a display icon: cut into lines no wider than a limit,
// breaking at the last space that fits, else after a double-byte character,
// else where the width runs out.
#include <functional>
#include <string>
#include <string_view>

namespace qn::color {

struct LabelLine {
    std::wstring line;
    std::wstring rest;  // what follows the break
};

using TextWidth = std::function<int(std::wstring_view)>;

LabelLine SplitLabelLine(std::wstring_view text, int limit, const TextWidth& width);
// A character that takes two bytes in the label's code page (not ASCII nor
// half-width katakana).
bool IsDoubleByteChar(wchar_t c);

}  // namespace qn::color
