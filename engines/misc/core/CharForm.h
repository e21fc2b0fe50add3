#pragma once
// Character classes and character-form conversions of the utility library
// (half/full width, hiragana/katakana), portable.
//
// Entries and their library ordinals:
//   CharClass            41     IsDigitEitherWidth   43
//   IsKanji              49     IsAsciiSpace         61
//   IsHiragana           103    IsVoicedKatakana     105
//   ConvertCharForm      2      SearchFoldChar       335
#include <cstddef>
#include <cstdint>

namespace qn::misc {

// Class bits (CharClass masks). Half-width / ASCII side on the left, the
// full-width counterpart on the right.
enum CharClassBits : std::uint32_t {
    kClassControl = 0x1,
    kClassDigit = 0x2,              kClassWideDigit = 0x200,
    kClassSpace = 0x4,              kClassWideSpace = 0x400,
    kClassSymbol = 0x8,             kClassWideSymbol = 0x800,
    kClassUpper = 0x10,             kClassWideUpper = 0x1000,
    kClassHalfPunct = 0x20,         kClassWidePunct = 0x2000,
    kClassLower = 0x40,             kClassWideLower = 0x4000,
    kClassHalfKana = 0x80,          kClassWideKana = 0x8000,
    kClassHalfKanaSign = 0x10000,   // ･ ｰ
    kClassHalfKanaVoiceable = 0x20000,  // ｳ ｶ-ﾄ ﾊ-ﾎ
    kClassHalfVoiceMark = 0x40000,  // ﾞ ﾟ
};

// Class bits of ch ANDed with mask: non-zero means "ch is in one of the classes".
std::uint32_t CharClass(char16_t ch, std::uint32_t mask);

bool IsDigitEitherWidth(char16_t ch);  // 0-9 and ０-９
inline bool IsAsciiDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
bool IsKanji(char16_t ch);             // CJK unified ideographs (with extension A and compatibility), 々 〆 〇
bool IsAsciiSpace(char16_t ch);        // U+0020
bool IsHiragana(char16_t ch);          // ぁ-ゖ, ゝ ゞ
bool IsVoicedKatakana(char16_t ch);    // full-width katakana with ゛ or ゜ (ガ, パ, ヴ ...)

// Conversion modes of ConvertCharForm.
enum CharFormMode : std::uint32_t {
    kCharFormFullWidth = 4,   // half width -> full width; a half-width kana followed by ﾞ/ﾟ joins into one
    kCharFormHalfWidth = 8,   // full width -> half width; a voiced kana becomes base + ﾞ/ﾟ
    kCharFormKatakana = 16,   // hiragana -> katakana
    kCharFormHiragana = 32,   // katakana -> hiragana
};

// Converts inLen characters of in by mode. Writes at most outCap characters to
// out (out may be null to measure; no terminator is written) and returns the
// characters the whole result needs. Characters with no other form are copied.
// An unknown mode copies the text.
std::size_t ConvertCharForm(const char16_t* in, std::size_t inLen, char16_t* out,
                            std::size_t outCap, std::uint32_t mode);

// Canonical form for prefix searches in lists: case fold (to upper), width
// fold (to half width for letters, digits and symbols) and katakana to
// hiragana, one character to one.
char16_t SearchFoldChar(char16_t ch);

// Hiragana form of one full-width katakana character (others unchanged).
char16_t KatakanaToHiragana(char16_t ch);

}  // namespace qn::misc
