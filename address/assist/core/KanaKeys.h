#pragma once
// What a key of the on-screen kana keyboard puts into the field: the key's
// hiragana caption in the chosen character kind, and the voiced marks joined
// with the kana before the caret, so that は then ゛ gives ば and never a
// base kana with a lone mark.
#include <cstddef>
#include <string>
#include <string_view>

namespace qn::assist {

// The keyboard's character kinds of the kana panel.
enum KanaKind : int {
    kKanaHiragana = 0,
    kKanaHalfKatakana = 1,
    kKanaFullKatakana = 2,
    kKanaUnconfirmed = 5,  // hiragana handed to the input method
};

// The key's text in the kind: が is "ガ" in full-width katakana and "ｶﾞ" in
// half width (one voiced kana in two characters); ゐ and ゑ have no half
// width and stay "ヰ" and "ヱ".
std::u16string KanaKeyText(std::u16string_view caption, int kind);

// The characters to take away before the caret and the text to put there.
struct KanaInsertion {
    std::size_t replaceBefore = 0;
    std::u16string text;
};
// A key pressed with beforeCaret the field's text up to the caret.
KanaInsertion KanaKeyInsertion(std::u16string_view beforeCaret, std::u16string_view caption, int kind);

// Kind 5: the unconfirmed text after a key, the key's hiragana added to what
// the input method holds, a voiced mark joined with the kana before it.
std::u16string ComposeKanaKey(std::u16string_view composition, std::u16string_view caption);
// The reading handed over with unconfirmed text: its kana as half-width
// katakana, voicing kept as a mark of its own (がいど gives ｶﾞｲﾄﾞ); ゐ and ゑ,
// which have no half-width form, and other characters stay as they are.
std::u16string CompositionReadingOf(std::u16string_view text);

}  // namespace qn::assist
