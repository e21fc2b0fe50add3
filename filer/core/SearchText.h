#pragma once
// How the file dialog's search compares a name with what the user typed:
// letters without case, full and half width as one (ｿﾌﾄ is ソフト, Ａ is A),
// katakana and hiragana as one. Voicing is never dropped: ｶﾞ and a カ followed
// by a combining mark (names made on other systems) are ガ, and ガ is not カ.
// Kanji, including 髙 and 𠮷 (a surrogate pair), compare as they stand.
#include <string>
#include <string_view>

namespace filer {

std::u16string FoldForSearch(std::u16string_view text);
// True when the folded form of name holds the folded form of typed (an empty
// typed text is in every name).
bool NameContains(std::u16string_view name, std::u16string_view typed);

}  // namespace filer
