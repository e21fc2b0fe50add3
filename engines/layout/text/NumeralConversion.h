#pragma once
// Digits of address-side texts: kept, turned into kanji numerals, or set as
// 組文字 (two or three digits in one upright cell), as the card's numeral and 組文字
// words ask per writing direction and item group.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/text/TextCells.h"

namespace qn::pcx::text {

enum class NumeralGroup : int {
    Address1 = 0,
    Address2 = 1,
    Company = 2,      // company, departments and title
    Remark = 3,       // the sender's remark
    Contact = 4,      // the sender's contact numbers
    PostalCode = 5,   // the postal code written inside the sender frame
};

enum class NumeralConversion : int { Keep = 0, Kanji = 1, Kumimoji = 2 };

inline constexpr std::size_t kMaxKumimojiDigits = 3;

// What the words say for one group (0 when the direction's automatic
// conversion bit is off). 組文字 exists only in vertical writing.
NumeralConversion ConversionFor(NumeralGroup group, bool vertical, std::uint32_t numeralWord,
                                std::uint32_t kumimojiWord);

// Kanji numerals of a digit string (ASCII or full-width digits).
// Positional: 十 for tens ("15" 十五, "20" 二十, "0" 〇); by digit: "105" 一〇五.
std::u16string KanjiDigits(std::u16string_view digits);
std::u16string KanjiPositional(std::u16string_view digits);

// 0-9 of an ASCII or full-width digit, else -1.
int DigitValue(char16_t ch);
// A-Z and a-z in either width.
bool IsLatinLetter(char16_t ch);

// Prepares an address-side text for layout. Vertical: half-width characters
// become full-width (so they stand upright) and every dash becomes ー. A
// number (digit runs joined by dashes, "3-1-1234") then follows `conversion`
// as a whole: Kanji writes a lone run of one or two digits (no leading zero,
// no dash beside it) positionally and every other run digit by digit;
// Kumimoji sets runs of two or three digits in one cell and single digits
// upright, unless a run of the number is longer (four digits in one cell are
// too thin to read at address sizes): then the whole number is written in
// kanji digits. A number touching a Latin letter ("10F", "B604") is never
// converted. No "0" is ever left among kanji numerals.
CellText PrepareAddressText(std::u16string_view text, NumeralConversion conversion, bool vertical);
// The same for a text cut into pieces ending at `ends` (ascending); cellEnds
// receives where each piece ends among the cells. Pieces must not cut a number.
CellText PrepareAddressText(std::u16string_view text, NumeralConversion conversion, bool vertical,
                            std::span<const std::size_t> ends, std::vector<std::size_t>& cellEnds);

}  // namespace qn::pcx::text
