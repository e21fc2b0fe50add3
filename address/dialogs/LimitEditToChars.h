#pragma once
// Holding the name fields of the book's own lists to a number of characters.
#include <windows.h>

#include <cstddef>
#include <string_view>

// The length a name keeps when cut to at most maxChars UTF-16 units: never
// inside a surrogate pair, nor between a kana and its voicing mark (ﾊﾞ),
// whose halves would read as another word.
std::size_t NameCutLength(std::wstring_view name, std::size_t maxChars);
// The same for a limit in code page 932 bytes (a kanji takes two, a
// half-width kana one).
std::size_t NameCutLengthCp932(std::wstring_view name, std::size_t maxBytes);

// Keeps a single-line edit within maxChars characters while the user types
// (called on every EN_CHANGE): a longer text is cut, put back with the caret
// at its end and the cut announced by a beep; the edit's own limit then stops
// further typing. The limit counts in the edit's own units: code page 932
// bytes for an 8-bit edit, UTF-16 units for a Unicode one. True when it cut.
bool LimitEditToChars(HWND edit, std::size_t maxChars);
