#pragma once
// Text primitives of the utility library: lengths, copies, comparisons, case
// and width folding, and the 8-bit/UTF-16 conversions with the library's
// counting rules. Lengths are in characters for UTF-16 and bytes for CP932.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn::misc {

int AnsiLength(const char* text);          // 242; 0 for null
int WideLength(const char16_t* text);      // 244; 0 for null
void WideCopy(char16_t* dst, const char16_t* src);  // 222; with the terminator

// 216 (and 211, the date-text comparison): ordinal UTF-16 comparison,
// 0 equal, <0, >0. A null text compares as empty.
int WideCompare(const char16_t* a, const char16_t* b);
// 253: the first n characters only; n = 0 answers 0 (equal).
int WideCompareN(const char16_t* a, const char16_t* b, std::size_t n);

// 16: CP932 -> UTF-16. srcBytes -1 means "up to and with the terminator".
// With dst null answers the characters needed; 0 on failure (also when
// dstChars is too small).
int AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstChars);
// 31: UTF-16 -> CP932, characters without a CP932 form become "?". Same rules.
int WideToAnsi(const char16_t* src, int srcChars, char* dst, int dstBytes);

bool IsLeadByte(std::uint8_t byte);

// Loose comparison flags of CompareText.
enum CompareFlags : std::uint32_t {
    kCompareIgnoreCase = 1,
    kCompareIgnoreWidth = 2,
    kCompareIgnoreKana = 4,
};
// 0 when a and b are equal under flags (0 exact, 3 case and width, 7 also
// hiragana/katakana); otherwise <0 or >0 in a stable order.
int CompareText(std::u16string_view a, std::u16string_view b, std::uint32_t flags);

// File-name order: case and width insensitive, ties broken ordinally.
int CompareFileName(std::u16string_view a, std::u16string_view b);

// List-search folding, one character to one: a-z, Ａ-Ｚ and ａ-ｚ become A-Z.
char16_t FoldCaseChar(char16_t ch);
void FoldCaseInPlace(char16_t* text, std::size_t len);

// NormalizeText modes (bits; with both, 4 runs before 1).
enum NormalizeMode : std::uint32_t {
    kNormalizeUpper = 1,    // ASCII letters to upper case ("x" and "X" become "X")
    kNormalizeHeading = 4,  // half-width letters/digits/symbols, full-width kana, katakana, no spaces
};
std::u16string NormalizeText(std::u16string_view in, std::uint32_t mode);

// Half-width form of one double-byte CP932 character (lead << 8 | trail).
// Writes 1 or 2 bytes to out and returns the count: a voiced kana becomes
// base + ﾞ/ﾟ (two single bytes); a character with no half form comes back
// as its own two bytes; a single-byte value comes back as itself.
std::size_t ToHalfWidthCp932Char(std::uint16_t mbch, char out[2]);

// printf into a string, cut at 255 bytes: for short numbers and labels.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the first unit below limit (at most 0x8000) stands at or after
// from; the text's size when none. Looks at four units a step: for finding
// the rare control character (a line break, ...) in long Japanese text.
std::size_t FindUnitBelow(std::u16string_view text, std::size_t from, char16_t limit);

}  // namespace qn::misc
