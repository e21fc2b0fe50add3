#pragma once
// Character-form conversion of engine strings: digits between ASCII,
// full-width and kanji numerals (modes 1-5), or selected character classes to
// half width (mode 6) or full width (mode 7). The low word of the type is the
// mode, the high word the option bits of modes 6 and 7.
#include <cstdint>

#include "runtime/core/SprString.h"

enum CharacterFormType : std::uint32_t {
    kCharFormAsciiToKanji = 1,
    kCharFormWideToKanji = 2,
    kCharFormDigitsToKanji = 3,
    kCharFormKanjiToAscii = 4,
    kCharFormKanjiToWide = 5,
    kCharFormToHalfWidth = 6,
    kCharFormToFullWidth = 7,
    kCharFormOptSpace = 0x10000,        // 6: full-width space; 7: ASCII space
    kCharFormOptHiragana = 0x20000,     // 6 only: hiragana to half-width katakana
    kCharFormOptKana = 0x40000,         // 6: voiced katakana split; 7: half-width kana joined with its mark
    kCharFormOptDigitSymbol = 0x80000,  // digits, symbols, punctuation, kana
    kCharFormOptLetters = 0x100000,     // upper and lower case letters
};

// The destination is emptied, then receives the converted text. 0 on success,
// -1 when the working copy cannot be allocated.
int ConvertCharacterForm(const CSprString& source, CSprString& destination, std::uint32_t type);
