#pragma once
// Searching list texts: the case folding of list searches and type-ahead,
// and the cyclic prefix or whole-text search over a list's rows.
#include <string_view>

class CQxListItems;

// ASCII and full-width Latin letters fold to lower case; every other
// character (kana with or without voicing marks, kanji) stays as it is.
char16_t FoldListChar(char16_t ch);
// Characters that may start or continue a type-ahead search: ASCII letters,
// digits and punctuation.
bool IsTypeAheadChar(unsigned ch);
// True when text begins with (exact: equals) prefix.
bool ListTextMatches(std::u16string_view text, std::u16string_view prefix, bool exact, bool caseSensitive);
// The first list-box row from start on, once round the list, whose column-0
// text matches; -1 when none or when the list is empty.
int FindListText(const CQxListItems& items, int start, std::u16string_view text, bool exact, bool caseSensitive);
