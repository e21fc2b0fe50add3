#pragma once
// Names and paths as texts, for showing and for checking what the user typed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace filer {

// The components of a path, each with the separator run ('\' or '/') that
// ends it; separators at the very start stay with the first component. The
// last component is kept only when the text had a separator at all: a text
// without one yields nothing.
std::vector<std::u16string> SplitPathComponents(std::u16string_view path);
// Removes a final separator, and one more before it.
void StripTrailingSeparators(std::u16string& text);
// Removes trailing blanks and periods; when a period went and keepNone is
// false one period goes back on. True when that period was put back.
bool TrimTrailingDots(std::u16string& text, bool keepNone);
// A text of two or more characters, other than "..", loses a final period.
bool StripFinalDot(std::u16string& text);
// folder\name when nothing of that name exists there, else the first free
// one of base_1.ext, base_2.ext, ... (no ".ext" for a name without one);
// empty when none is free, so that nothing is ever written over, and empty
// for a name that is no plain name of that folder ("..", separators).
std::u16string UniqueFileName(std::u16string_view folder, std::u16string_view name,
                              const std::function<bool(const std::u16string&)>& exists);

}  // namespace filer
