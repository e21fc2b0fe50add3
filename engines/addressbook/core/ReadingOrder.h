#pragma once
// Japanese dictionary order of readings: the plain kana decide first and
// voicing, small kana, long vowels and iteration marks only break ties
// (は < ば < ぱ < はあ; きや < きゃ). ー reads as the vowel it lengthens,
// ゝゞヽヾ as the kana they repeat; spaces, widths, hiragana/katakana and
// case do not count.
#include <string>

namespace qn::adl {

// A key whose code-unit order is the dictionary order of the readings;
// empty for a reading with nothing to order by.
std::u16string ReadingSortKey(const std::u16string& reading);

// The first character the reading is ordered by (a plain hiragana for kana,
// an upper-case letter for Latin); 0 when there is none.
char16_t ReadingHead(const std::u16string& reading);

}  // namespace qn::adl
