#pragma once
// The matching form of addresses and postal codes. The dictionary tool
// (tools/gen/postal_dict.py, normalize) stores every name in this form; both
// must apply the same rules.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::postal {

// Normalised text with, for every character, the span of the input it came from.
struct NormalizedText {
    std::u16string text;
    std::vector<std::uint32_t> begin;  // input index where text[i] starts
    std::vector<std::uint32_t> end;    // input index just after text[i]
    std::u16string input;              // the text the spans index
};

// Width fold of ASCII, upper case, spaces and 〒 dropped, ヶ/ヵ/が/ガ/ｹ as ケ,
// 大字/字 dropped, kanji numbers before 丁目/丁/条/番地/番/号/地割/線 as digits,
// dash forms as "-"; the spellings a reader takes for one place folded:
// の/之 as ノ, ッ as ツ, っ as つ, Kyoto's 上がる/上る as 上ル, 下がる/下る as
// 下ル, 東入る/東入ル as 東入 (西入 too), and a ケ between kanji left out
// (阿佐ヶ谷 and 阿佐谷, 自由ヶ丘 and 自由が丘 give one key).
NormalizedText NormalizeAddress(std::u16string_view input);
std::u16string NormalizeKey(std::u16string_view input);
// NormalizeKey into out, whose room is kept from one call to the next (a walk
// over many addresses); input must not lie in out.
void NormalizeKeyInto(std::u16string_view input, std::u16string& out);
// The same without the spelling folds (の and 之, ケ between kanji, ッ and
// Kyoto's directions stay as written): tells apart the few places of one
// municipality whose keys fold together (榴ケ岡 and 榴岡).
std::u16string StrictKey(std::u16string_view input);

// Length of a postal code written in front of an address ("〒100-0001 ",
// "100－0001", "〒1000001"), spaces after it included; 0 when there is none.
// The code goes to *code when asked.
std::size_t LeadingPostalCodeLength(std::u16string_view input, std::uint32_t* code = nullptr);
// NormalizeAddress of what follows such a postal code; the spans still index the input.
NormalizedText NormalizeFullAddress(std::u16string_view input);

// House numbers in one notation, from normalised text: 丁目, 番地, 番, 号 and
// の between numbers become "-", after the last number they go ("2丁目7番2号",
// "2-7-2" and "２丁目７－２" all give "2-7-2").
std::u16string HouseNumberKey(std::u16string_view normalized);
// The same in place (a walk over many addresses).
void HouseNumberKeyInPlace(std::u16string& normalized);
// Length of the house numbers at the start of normalised text ("3-2-5", "2丁目1番地").
std::size_t HouseNumberLength(std::u16string_view normalized);

// Value of a run of kanji numerals (二十三 = 23, 百五 = 105, 三万二千 = 32000).
std::uint64_t KanjiNumberValue(std::u16string_view run);
// The digit of a kanji numeral (〇 to 九); -1 for any other character. Asked
// of every character of every address the duplicate check compares.
inline int KanjiDigit(char16_t ch)
{
    switch (ch) {
    case u'〇': return 0;
    case u'一': return 1;
    case u'二': return 2;
    case u'三': return 3;
    case u'四': return 4;
    case u'五': return 5;
    case u'六': return 6;
    case u'七': return 7;
    case u'八': return 8;
    case u'九': return 9;
    default: return -1;
    }
}
bool IsKanjiNumeral(char16_t ch);
bool IsKanjiMultiplier(char16_t ch);

// "1000001", "100-0001", full-width digits, "－", "〒" and spaces: the code as a
// number, or nothing unless exactly seven digits remain.
std::optional<std::uint32_t> ParsePostalCode(std::u16string_view text);
// 1000001 -> "100-0001".
std::u16string FormatPostalCode(std::uint32_t code);
// Puts a postal code into the form codes are stored in: seven digits as
// "100-0001", an old three-digit code as "100". False, the text as it was,
// when the text is no postal code.
bool ToPostalCodeForm(std::u16string& text);

}  // namespace qn::postal
