#pragma once
// Code page 932 (Windows Shift-JIS) <-> UTF-16, portable. It gives the same
// answers as Windows' MultiByteToWideChar/WideCharToMultiByte for code page 932.
#include <cstddef>
#include <string>
#include <string_view>

namespace qn::misc {

// What an undecodable byte sequence becomes (as on Windows).
inline constexpr char16_t kCp932DefaultUnicode = u'\u30FB';
// What a character without a CP932 form becomes.
inline constexpr char kCp932DefaultByte = '?';

bool IsCp932LeadByte(unsigned char byte);

// Length in bytes of the character that starts at text[0] (1 or 2); a lead
// byte at the very end counts 1.
std::size_t Cp932CharLength(const char* text, std::size_t available);

// Decodes srcLen bytes. Writes at most dstCap units to dst (dst may be null to
// measure) and returns the units the whole text needs. *allValid (if given)
// turns false when a sequence had no character and became kCp932DefaultUnicode.
std::size_t Cp932ToUtf16(const char* src, std::size_t srcLen, char16_t* dst, std::size_t dstCap,
                         bool* allValid = nullptr);
std::u16string Cp932ToUtf16(std::string_view bytes, bool* allValid = nullptr);

// Encodes. Characters without a CP932 form (and unpaired surrogates) become
// kCp932DefaultByte; *allMapped turns false then. Same buffer rules as above.
std::size_t Utf16ToCp932(const char16_t* src, std::size_t srcLen, char* dst, std::size_t dstCap,
                         bool* allMapped = nullptr);
std::string Utf16ToCp932(std::u16string_view text, bool* allMapped = nullptr);

// How code page 932 holds a character: as itself, as a similar character
// (Windows' best fit, e.g. "é" as "e"), or not at all (written as '?').
enum class Cp932Fit { Exact, BestFit, None };
Cp932Fit Cp932FitOf(char16_t ch);

// UTF-8 helpers for sources and tests (UTF-8 <-> UTF-16, no validation beyond
// replacing broken sequences with U+FFFD).
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same into out, whose room is reused.
void Utf8ToUtf16Into(std::string_view utf8, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view text);
// A source text (UTF-8) as the program's 8-bit text.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace qn::misc
