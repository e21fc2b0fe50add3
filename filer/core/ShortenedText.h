#pragma once
// Texts and paths shortened with "..." to a width, for labels, menus and
// message inserts. The width of a text comes from the caller's measure (the
// screen font on Windows), so the rules can be checked without a window.
#include <functional>
#include <string>
#include <string_view>

namespace filer {

using TextMeasure = std::function<int(std::u16string_view)>;

// Unchanged when narrower than limit; otherwise the longest head that leaves
// room for "..." (narrower than limit together), then "...". A surrogate
// pair, or a character and its voicing mark (ｶﾞ, か゛), is never split.
std::u16string ShortenText(std::u16string_view text, int limit, const TextMeasure& width);
// Unchanged when empty or no wider than limit. A path keeps its first
// component and as many whole trailing components as fit after "..."
// ("C:\...\c\file.txt"); when not even the last one fits, the longest tail of
// the path that fits. A text without separators is shortened as plain text.
std::u16string CompactPath(std::u16string_view path, int limit, const TextMeasure& width);

}  // namespace filer
