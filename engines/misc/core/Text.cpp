/*
 * Implements the comparisons, foldings and code page 932 conversions on top of ConvertCharForm and
 * the Cp932 functions. Loose comparison folds copies of both texts into a common form and then
 * compares them unit by unit, so no locale takes part. NormalizeText builds its headings from the
 * same width and kana helpers. The two 8-bit conversions share ConvertCounted, which measures
 * first and writes only when the result fits.
 */
#include "misc/core/Text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "misc/core/CharForm.h"
#include "misc/core/Cp932.h"

namespace qn::misc {
namespace {

bool IsWideAscii(char16_t ch) { return (ch >= 0xFF01 && ch <= 0xFF5E) || ch == 0x3000; }
bool IsHalfKanaRange(char16_t ch) { return ch >= 0xFF61 && ch <= 0xFF9F; }

// Letters, digits and symbols to half width, kana to full width (a half-width
// kana and its mark become one character).
std::u16string FoldWidth(std::u16string_view in)
{
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const char16_t ch = in[i];
        if (IsWideAscii(ch)) {
            // Starts as the character itself, so a character the conversion leaves alone is still
            // passed on.
            char16_t half = ch;
            ConvertCharForm(&ch, 1, &half, 1, kCharFormHalfWidth);
            out.push_back(half);
            ++i;
        } else if (IsHalfKanaRange(ch)) {
            // The whole run is converted in one call, because a kana can join its mark only when
            // both are in the same input: U+FF76 U+FF9E becomes the single U+30AC. The first call
            // measures, the second writes into the space added.
            std::size_t end = i;
            while (end < in.size() && IsHalfKanaRange(in[end]))
                ++end;
            const std::size_t n = ConvertCharForm(in.data() + i, end - i, nullptr, 0, kCharFormFullWidth);
            const std::size_t at = out.size();
            out.resize(at + n);
            ConvertCharForm(in.data() + i, end - i, out.data() + at, n, kCharFormFullWidth);
            i = end;
        } else {
            out.push_back(ch);
            ++i;
        }
    }
    return out;
}

char16_t UpperAscii(char16_t ch) { return (ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 0x20) : ch; }

// Full-width letters stay full width: U+FF41 becomes U+FF21. This is needed when case is ignored
// but width is not.
char16_t UpperEitherWidth(char16_t ch)
{
    if (ch >= 0xFF41 && ch <= 0xFF5A)
        return static_cast<char16_t>(ch - 0x20);
    return UpperAscii(ch);
}

char16_t ToKatakana(char16_t ch)
{
    char16_t out = ch;
    ConvertCharForm(&ch, 1, &out, 1, kCharFormKatakana);
    return out;
}

std::u16string FoldForCompare(std::u16string_view in, std::uint32_t flags)
{
    // Width goes first, so half-width kana are already joined and full width when the loop folds
    // hiragana to katakana.
    std::u16string s = (flags & kCompareIgnoreWidth) ? FoldWidth(in) : std::u16string(in);
    for (char16_t& ch : s) {
        if (flags & kCompareIgnoreCase)
            ch = UpperEitherWidth(ch);
        if (flags & kCompareIgnoreKana)
            ch = ToKatakana(ch);
    }
    return s;
}

// Brings any comparison result to -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }

int CompareUnits(std::u16string_view a, std::u16string_view b)
{
    const int c = a.compare(b);
    return Sign(c);
}

// The counting rules of the 8-bit conversions: srcLen -1 takes the text with
// its terminator; a null dst (or dstLen 0) asks for the size; a dst too small
// fails with 0.
template <typename In, typename Out, typename Convert>
int ConvertCounted(const In* src, int srcLen, Out* dst, int dstLen, Convert convert)
{
    if (!src || srcLen == 0 || srcLen < -1 || dstLen < 0)
        return 0;
    // With -1 the terminator is part of the input and so of the count: "abc" gives length 4. An
    // explicit length converts just that many units and adds no terminator.
    const std::size_t len =
        srcLen == -1 ? std::char_traits<In>::length(src) + 1 : static_cast<std::size_t>(srcLen);
    // Measuring first means that a dst too small is refused before anything is written to it.
    const std::size_t need = convert(src, len, static_cast<Out*>(nullptr), 0);
    if (!dst || dstLen == 0)
        return static_cast<int>(need);
    if (need > static_cast<std::size_t>(dstLen))
        return 0;
    return static_cast<int>(convert(src, len, dst, static_cast<std::size_t>(dstLen)));
}

}  // namespace

int AnsiLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

int WideLength(const char16_t* text)
{
    return text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}

// The caller must provide room for src and its terminator, as no length is passed. A null src
// leaves dst an empty text.
void WideCopy(char16_t* dst, const char16_t* src)
{
    if (!dst)
        return;
    if (!src) {
        *dst = 0;
        return;
    }
    while ((*dst++ = *src++) != 0) {
    }
}

int WideCompare(const char16_t* a, const char16_t* b)
{
    return CompareUnits(a ? std::u16string_view(a) : std::u16string_view(),
                        b ? std::u16string_view(b) : std::u16string_view());
}

int WideCompareN(const char16_t* a, const char16_t* b, std::size_t n)
{
    static const char16_t kEmpty[] = u"";
    if (!a)
        a = kEmpty;
    if (!b)
        b = kEmpty;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
        // Both texts end here, so the loop must stop before it reads past them. If only one had
        // ended, its terminator would already have differed above.
        if (a[i] == 0)
            break;
    }
    return 0;
}

int AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstChars)
{
    auto decode = [](const char* in, std::size_t n, char16_t* out, std::size_t cap) {
        return Cp932ToUtf16(in, n, out, cap);
    };
    return ConvertCounted(src, srcBytes, dst, dstChars, decode);
}

int WideToAnsi(const char16_t* src, int srcChars, char* dst, int dstBytes)
{
    auto encode = [](const char16_t* in, std::size_t n, char* out, std::size_t cap) {
        return Utf16ToCp932(in, n, out, cap);
    };
    return ConvertCounted(src, srcChars, dst, dstBytes, encode);
}

bool IsLeadByte(std::uint8_t byte) { return IsCp932LeadByte(byte); }

int CompareText(std::u16string_view a, std::u16string_view b, std::uint32_t flags)
{
    // Without a folding flag the texts are compared directly, which saves two copies.
    if ((flags & (kCompareIgnoreCase | kCompareIgnoreWidth | kCompareIgnoreKana)) == 0)
        return CompareUnits(a, b);
    return CompareUnits(FoldForCompare(a, flags), FoldForCompare(b, flags));
}

int CompareFileName(std::u16string_view a, std::u16string_view b)
{
    // The ordinal second step keeps different names from comparing as equal: "a.txt" and "A.txt"
    // tie at first, then 0x61 against 0x41 puts "A.txt" first.
    const int loose = CompareText(a, b, kCompareIgnoreCase | kCompareIgnoreWidth);
    return loose != 0 ? loose : CompareUnits(a, b);
}

// Unlike UpperEitherWidth this also drops the width: U+FF21 - 0xFEE0 is 0x41, and U+FF41 needs
// another 0x20 taken off to reach the same "A".
char16_t FoldCaseChar(char16_t ch)
{
    if (ch >= 0xFF21 && ch <= 0xFF3A)
        return static_cast<char16_t>(ch - 0xFEE0);
    if (ch >= 0xFF41 && ch <= 0xFF5A)
        return static_cast<char16_t>(ch - 0xFEE0 - 0x20);
    return UpperAscii(ch);
}

void FoldCaseInPlace(char16_t* text, std::size_t len)
{
    if (!text)
        return;
    for (std::size_t i = 0; i < len; ++i)
        text[i] = FoldCaseChar(text[i]);
}

std::u16string NormalizeText(std::u16string_view in, std::uint32_t mode)
{
    std::u16string s(in);
    if (mode & kNormalizeHeading) {
        // Width is folded before spaces are dropped, so the one test for an ASCII space also
        // catches the ideographic space.
        std::u16string folded = FoldWidth(s);
        s.clear();
        for (char16_t ch : folded) {
            if (ch != u' ')
                s.push_back(ToKatakana(ch));
        }
    }
    // Works on ASCII letters only. After the heading step full-width letters are already half
    // width and are raised too; in this mode alone they stay as they are.
    if (mode & kNormalizeUpper) {
        for (char16_t& ch : s)
            ch = UpperAscii(ch);
    }
    return s;
}

std::size_t ToHalfWidthCp932Char(std::uint16_t mbch, char out[2])
{
    // Only out[0] is written here, so the caller must go by the returned count. No terminator is
    // added in any case.
    if (mbch < 0x100) {
        out[0] = static_cast<char>(mbch);
        return 1;
    }
    // The character's own bytes go to out first, so each later return of 2 before the final copy
    // hands back the original unchanged.
    const char bytes[2] = {static_cast<char>(mbch >> 8), static_cast<char>(mbch & 0xFF)};
    out[0] = bytes[0];
    out[1] = bytes[1];
    char16_t wide = 0;
    bool valid = false;
    if (Cp932ToUtf16(bytes, 2, &wide, 1, &valid) != 1 || !valid)
        return 2;
    // Two units, because a voiced kana splits into base and mark: 0x834B is U+30AC, which becomes
    // U+FF76 U+FF9E and is encoded as B6 DE. A full-width A, 0x8260, yields the single byte 0x41.
    char16_t half[2];
    const std::size_t n = ConvertCharForm(&wide, 1, half, 2, kCharFormHalfWidth);
    if (n == 1 && half[0] == wide)
        return 2;
    char encoded[4];
    bool mapped = false;
    const std::size_t bytesOut = Utf16ToCp932(half, n, encoded, sizeof encoded, &mapped);
    // A half form that cannot be encoded, or does not fit out, leaves the original pair in place.
    if (!mapped || bytesOut > 2)
        return 2;
    for (std::size_t i = 0; i < bytesOut; ++i)
        out[i] = encoded[i];
    return bytesOut;
}

std::string FormatText(const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

std::size_t FindUnitBelow(std::u16string_view text, std::size_t from, char16_t limit)
{
    // A step is looked at unit by unit only when one of its four units may
    // be below the limit: (x - limit) & ~x has a lane's top bit set for
    // every lane below it (and, past such a lane, maybe others).
    constexpr std::uint64_t kLanes = 0x0001000100010001ull, kTops = 0x8000800080008000ull;
    // Puts limit into each of the four 16-bit lanes, so one subtraction tests four units.
    const std::uint64_t below = kLanes * limit;
    std::size_t i = from;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t units;
        // memcpy reads the four units without needing the text to be aligned for a 64-bit load.
        std::memcpy(&units, text.data() + i, sizeof units);
        if (((units - below) & ~units & kTops) == 0) continue;
        // A borrow from a lower lane can mark a lane that is not below the limit, so the units are
        // checked singly. If none qualifies the search goes on.
        for (std::size_t k = i; k < i + 4; ++k)
            if (text[k] < limit) return k;
    }
    // Handles the last one to three units. A from past the end skips both loops and gives the
    // text's size.
    for (; i < text.size(); ++i)
        if (text[i] < limit) return i;
    return text.size();
}

}  // namespace qn::misc
