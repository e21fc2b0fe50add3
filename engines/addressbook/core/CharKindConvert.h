#pragma once
// Character-kind conversion of item texts: full/half width by kind of
// character, arabic digits to kanji numerals and back. Numerals become digits
// only where they are numbers of an address (丁目, 番地, 番, 号, floors, rooms,
// dashed numbers), never inside a place or person name.
#include <string>

namespace qn::adl {

enum class ConvertMethod { FullWidth = 1, HalfWidth = 2, KanjiNumerals = 3, ArabicDigits = 4 };

// Flags of methods 1 and 2.
enum ConvertKinds : unsigned { kConvDigits = 1, kConvKatakana = 4, kConvLetters = 8, kConvSymbols = 16 };
// Flags of method 3: which digits become numerals; of method 4: 1 half-width, 2 full-width result.
enum DigitForms : unsigned { kDigitsHalf = 1, kDigitsFull = 2 };

std::u16string ConvertCharKinds(const std::u16string& text, ConvertMethod method, unsigned flags);

}  // namespace qn::adl
