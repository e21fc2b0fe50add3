/*
 * Converts a string piece by piece through a private copy. ConvertCharacterForm splits the type
 * into mode and options, cuts the copy into pieces and appends the result of ConvertPiece for each
 * to the destination. ConvertPiece looks digits up in tables for the low modes and otherwise asks
 * ToHalf or ToFull, which pick an enabled option and call the library's conversion. Joining a kana
 * with its voicing mark needs both in the same piece, and this governs where pieces are cut.
 */
#include "uilib/text/CharacterForm.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "misc/core/CharForm.h"

namespace {

using qn::misc::CharClass;

// The position in a column is the digit's value, so the three columns must keep the same order:
// index 3 is '3', '３' and '三'.
constexpr char16_t kAsciiDigits[10] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};
constexpr char16_t kWideDigits[10] = {u'０', u'１', u'２', u'３', u'４', u'５', u'６', u'７', u'８', u'９'};
constexpr char16_t kKanjiDigits[10] = {u'〇', u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八', u'九'};

// Characters per piece; a piece takes one more when a voicing mark follows it.
constexpr std::size_t kPiece = 255;
constexpr std::uint32_t kMaskVoiceable = qn::misc::kClassHalfKanaVoiceable;   // 0x20000
constexpr std::uint32_t kMaskVoiceMark = qn::misc::kClassHalfVoiceMark;       // 0x40000

int DigitIn(const char16_t (&column)[10], char16_t ch) {
    for (int i = 0; i < 10; ++i) {
        if (column[i] == ch) {
            return i;
        }
    }
    return -1;
}

// Finds the digit's value in the column of the source form and reads the same position in the
// target column. Characters that are no digit of the source form, and modes outside 1-5, come back
// unchanged.
char16_t ConvertDigit(std::uint32_t mode, char16_t ch) {
    int d = -1;
    switch (mode) {
    case 1:
        d = DigitIn(kAsciiDigits, ch);
        return d >= 0 ? kKanjiDigits[d] : ch;
    case 2:
        d = DigitIn(kWideDigits, ch);
        return d >= 0 ? kKanjiDigits[d] : ch;
    case 3:
        d = DigitIn(kAsciiDigits, ch);
        if (d < 0) {
            d = DigitIn(kWideDigits, ch);
        }
        return d >= 0 ? kKanjiDigits[d] : ch;
    case 4:
        d = DigitIn(kKanjiDigits, ch);
        return d >= 0 ? kAsciiDigits[d] : ch;
    case 5:
        d = DigitIn(kKanjiDigits, ch);
        return d >= 0 ? kWideDigits[d] : ch;
    default:
        return ch;
    }
}

// The library's conversion of a short text; empty when it yields more than max characters.
std::u16string Convert(const char16_t* in, std::size_t n, std::uint32_t mode, std::size_t max) {
    // Callers pass 5 as max, the size of this buffer; a larger max would let the library write
    // past it.
    char16_t out[5];
    const std::size_t need = qn::misc::ConvertCharForm(in, n, out, max, mode);
    // A count above max means the text did not fit. The empty result tells callers to try their
    // next option or keep the character.
    return need <= max ? std::u16string(out, need) : std::u16string();
}

// Single-character conversion: the result only when it is exactly one character.
std::u16string Single(char16_t ch, std::uint32_t mode) {
    std::u16string r = Convert(&ch, 1, mode, 5);
    return r.size() == 1 ? r : std::u16string();
}

// One character to half width (mode 6). Each character is converted once: the
// first enabled option whose test it passes and whose conversion gives a
// result decides; otherwise the character is kept.
std::u16string ToHalf(char16_t ch, std::uint32_t options) {
    using namespace qn::misc;
    if ((options & kCharFormOptSpace) && CharClass(ch, kClassWideSpace)) {
        if (auto r = Single(ch, kCharFormHalfWidth); !r.empty()) return r;
    }
    if ((options & kCharFormOptHiragana) && IsHiragana(ch)) {
        // Goes by way of katakana. The second step uses Convert, not Single, because a voiced kana
        // may become two characters, the kana and its mark.
        const std::u16string kata = Single(ch, kCharFormKatakana);
        if (!kata.empty()) {
            if (auto r = Convert(kata.data(), 1, kCharFormHalfWidth, 5); !r.empty()) return r;
        }
    }
    if ((options & kCharFormOptKana) && IsVoicedKatakana(ch)) {
        if (auto r = Convert(&ch, 1, kCharFormHalfWidth, 5); !r.empty()) return r;
    }
    if ((options & kCharFormOptDigitSymbol) &&
        CharClass(ch, kClassWideDigit | kClassWideSymbol | kClassWidePunct | kClassWideKana)) {
        // Single refuses a result of two characters, so this option does not split a voiced kana;
        // that is left to the kana option above.
        if (auto r = Single(ch, kCharFormHalfWidth); !r.empty()) return r;
    }
    if ((options & kCharFormOptLetters) && CharClass(ch, kClassWideUpper | kClassWideLower)) {
        if (auto r = Single(ch, kCharFormHalfWidth); !r.empty()) return r;
    }
    return std::u16string(1, ch);
}

// One character to full width (mode 7), by the same rule.
std::u16string ToFull(char16_t ch, std::uint32_t options) {
    using namespace qn::misc;
    if ((options & kCharFormOptSpace) && IsAsciiSpace(ch)) {
        if (auto r = Single(ch, kCharFormFullWidth); !r.empty()) return r;
    }
    // Tested before the digit and symbol option, so a kana or mark that converts here does not
    // reach the later tests.
    if ((options & kCharFormOptKana) && CharClass(ch, kMaskVoiceable | kMaskVoiceMark)) {
        if (auto r = Convert(&ch, 1, kCharFormFullWidth, 5); !r.empty()) return r;
    }
    if ((options & kCharFormOptDigitSymbol) &&
        CharClass(ch, kClassDigit | kClassSymbol | kClassHalfPunct | kClassHalfKana | kClassHalfKanaSign)) {
        if (auto r = Single(ch, kCharFormFullWidth); !r.empty()) return r;
    }
    if ((options & kCharFormOptLetters) && CharClass(ch, kClassUpper | kClassLower)) {
        if (auto r = Single(ch, kCharFormFullWidth); !r.empty()) return r;
    }
    return std::u16string(1, ch);
}

void ConvertPiece(const char16_t* in, std::size_t n, std::uint32_t mode, std::uint32_t options,
                  std::u16string& out) {
    // For a half-width カ followed by its mark, the kana is written at 0 and lastStart is 0; the
    // mark then cuts the output back to 0 and writes ガ.
    std::size_t lastStart = 0;   // where the previous character's output begins
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t ch = in[i];
        if (mode <= 5) {
            out.push_back(ConvertDigit(mode, ch));
            continue;
        }
        // The i > 0 test keeps in[i - 1] inside this piece. If joining gives nothing, the mark is
        // converted on its own below.
        if (mode == kCharFormToFullWidth && (options & kCharFormOptKana) && i > 0 && CharClass(ch, kMaskVoiceMark) &&
            CharClass(in[i - 1], kMaskVoiceable)) {
            // The kana and its mark become one character, replacing the kana written before.
            const std::u16string joined = Convert(in + i - 1, 2, qn::misc::kCharFormFullWidth, 5);
            if (!joined.empty()) {
                out.resize(lastStart);
                out += joined;
                continue;
            }
        }
        lastStart = out.size();
        out += mode == kCharFormToHalfWidth ? ToHalf(ch, options) : ToFull(ch, options);
    }
}

}  // namespace

int ConvertCharacterForm(const CSprString& source, CSprString& destination, std::uint32_t type) {
    // 0x50007, for example, is mode 7 with the options 0x10000 (space) and 0x40000 (kana).
    const std::uint32_t mode = type & 0xFFFF;
    const std::uint32_t options = type & 0xFFFF0000u;
    const std::size_t length = source.Length();

    // The working copy: the source may be the destination.
    HGLOBAL work = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(char16_t) * (length + 1));
    if (!work) {
        return -1;
    }
    // GMEM_FIXED makes the handle itself the address, so no lock is needed.
    auto* text = static_cast<char16_t*>(static_cast<void*>(work));
    std::memcpy(text, source.Text(), sizeof(char16_t) * length);
    // Must follow the copy: when source and destination are the same string, this discards the
    // text being converted.
    destination.Release();

    std::u16string out;
    // Enough for the longest piece, 256 characters, at two units each; longer output makes the
    // string grow.
    out.reserve(512);
    for (std::size_t start = 0; start < length;) {
        // A length of 600 gives pieces of 255, 255 and 90. With a voicing mark at index 255 the
        // first piece has 256 and the next starts at 256.
        std::size_t n = std::min(kPiece, length - start);
        // A voicing mark never goes to the next piece without its kana.
        if (n == kPiece && start + n < length && CharClass(text[start + n], kMaskVoiceMark)) {
            ++n;
        }
        out.clear();
        ConvertPiece(text + start, n, mode, options, out);
        destination.Append(out);
        start += n;
    }
    GlobalFree(work);
    return 0;
}
