#pragma once
// Character rules of text layout, portable: UTF-16 surrogate pairs, the
// Japanese line-breaking rules (kinsoku) and the word classes that caret
// moves by word and double clicks use.
#include <cstddef>
#include <string_view>

namespace qn::text {

inline bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// Units of the character that starts at text[i]: 2 for a whole surrogate
// pair, else 1 (0 at the end).
std::size_t CharUnitsAt(std::u16string_view text, std::size_t i);
// Start of the character that ends just before text[i] (i itself at 0).
std::size_t PreviousCharStart(std::u16string_view text, std::size_t i);

// A voicing mark that belongs to the kana before it: ﾞ ﾟ after a half-width
// kana, or the combining ゛ ゜ after a kana. Text cut between the two would
// read as another word (ﾊﾞｽ → ﾊｽ).
bool IsVoicingOf(char16_t kana, char16_t mark);

// Characters that must not begin a line (closing brackets, 、。, small kana,
// the prolonged sound mark, iteration marks ...) and that must not end one
// (opening brackets).
bool IsNoLineStart(char16_t ch);
bool IsNoLineEnd(char16_t ch);

// Where a line that does not fit at i (the first character that passes the
// width) should break instead: at or before i, after lineStart, so that the
// next line does not begin with a no-start character nor this one end with a
// no-end character. Gives i when no better point exists on the line.
std::size_t AdjustBreak(std::u16string_view text, std::size_t lineStart, std::size_t i);

// Word classes: a boundary lies where the class changes; separators (space,
// full stop, ideographic space) belong to no word.
enum class WordClass { Separator, Latin, Hiragana, Katakana, Kanji, Symbol };
WordClass WordClassOf(char16_t ch);

}  // namespace qn::text
