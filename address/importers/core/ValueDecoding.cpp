/*
 * Turns the raw bytes of an address-book value into text in two independent stages: base64 or
 * quoted-printable gives bytes, and a named character set turns bytes into UTF-16. Neither stage
 * calls the other, and nothing is kept between calls. What counts as valid UTF-8 is decided in one
 * helper, shared by the plain check and the conversion, so both accept the same input. Failures
 * come back as an empty optional or false, except in quoted-printable, which has none and keeps
 * what it cannot decode.
 */
#include "address/importers/core/ValueDecoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "misc/core/Cp932.h"

namespace qn::importers {

namespace {

int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace


std::optional<std::string> DecodeBase64(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // Bits wait here until eight are held; older ones shift out of the top of the unsigned value
    // harmlessly. "TWE=" goes 19, 22, 4: after 22 twelve bits are held and the upper eight give 77
    // (M), after 4 ten are held and give 97 (a), and the last two are dropped.
    unsigned bits = 0;
    int held = 0, digits = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            ++padding;
            ++digits;
            continue;
        }
        const int d = Base64Digit(c);
        // Once a "=" has been seen, only more padding or blanks may follow, so a second value
        // appended after the padding is refused.
        if (d < 0 || padding > 0)
            return std::nullopt;
        ++digits;
        bits = (bits << 6) | static_cast<unsigned>(d);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    // Writers that leave the padding out are common; a lone sixth of a byte is not.
    if (padding > 2 || (padding > 0 && digits % 4 != 0) || (digits - padding) % 4 == 1)
        return std::nullopt;
    return out;
}

std::string DecodeQuotedPrintable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out.push_back(text[i]);
            continue;
        }
        // "=E3" gives 14 * 16 + 3 = 227. Only two steps are skipped, as the loop itself takes the
        // third.
        if (i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) {
            ++i;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (i + 1 == text.size()) {
            // A soft break at the very end: nothing follows.
        } else {
            // Only the "=" is written here; the characters after it take their own turn, so "=4G"
            // comes out unchanged.
            out.push_back('=');
        }
    }
    return out;
}

namespace {

// The character that starts at bytes[i], not ASCII, when it is valid UTF-8
// (no overlong form, no surrogate, nothing past U+10FFFF): its length, and
// its code point in code; 0 when it is not.
inline std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& code)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Kana and kanji, most of what is not ASCII here: three bytes.
    if ((b & 0xF0) == 0xE0 && i + 2 < bytes.size()) {
        const auto c1 = static_cast<unsigned char>(bytes[i + 1]), c2 = static_cast<unsigned char>(bytes[i + 2]);
        // E3 81 82 gives 0x3000 + 0x40 + 0x02 = U+3042. The lower bound 0x800 rejects overlong
        // forms.
        code = (char32_t{b & 0x0Fu} << 12) | (char32_t{c1 & 0x3Fu} << 6) | (c2 & 0x3Fu);
        const bool valid =
            (c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80 && code >= 0x800 && (code < 0xD800 || code > 0xDFFF);
        return valid ? 3 : 0;
    }
    // A three-byte lead cut off by the end of the bytes also arrives here and fails, since E0 to
    // EF is in neither range below. C0 and C1 are left out because they could only start overlong
    // forms.
    int more = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1;
        code = b & 0x1F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3;
        code = b & 0x07;
    } else {
        return 0;
    }
    if (i + static_cast<std::size_t>(more) >= bytes.size())
        return 0;
    for (int k = 1; k <= more; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    if ((more == 3 && code < 0x10000) || code > 0x10FFFF)
        return 0;
    return static_cast<std::size_t>(more) + 1;
}

}  // namespace

bool IsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of plain ASCII, most of a file, eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            // The mask tests the top bit of each byte, so byte order does not matter; on a hit the
            // position stays put and the code below finds the byte.
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= bytes.size())
            break;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, i, code);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool Utf8ToUtf16Checked(std::string_view bytes, std::u16string& out)
{
    // Never more units than bytes: written in place, then cut. Values are
    // short and mixed, so ASCII goes byte by byte.
    out.resize(bytes.size());
    char16_t* to = out.data();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            *to++ = b;
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, i, code);
        if (length == 0) {
            out.clear();
            return false;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten 0x200 give
            // DE00.
            code -= 0x10000;
            *to++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *to++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            *to++ = static_cast<char16_t>(code);
        }
        i += length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

std::optional<std::u16string> DecodeCharset(std::string_view bytes, std::string_view charset)
{
    static constexpr std::array<std::string_view, 6> kShiftJis = {"shift_jis", "shift-jis", "sjis", "cp932",
                                                                  "windows-31j", "x-sjis"};
    // ASCII is a subset of UTF-8, so it shares this path, and bytes above 0x7F under that name
    // pass if they are valid UTF-8.
    if (SameName(charset, "utf-8") || SameName(charset, "utf8") || SameName(charset, "us-ascii")) {
        std::u16string text;
        if (!Utf8ToUtf16Checked(bytes, text))
            return std::nullopt;
        return text;
    }
    for (std::string_view name : kShiftJis)
        if (SameName(charset, name))
            return misc::Cp932ToUtf16(bytes);
    return std::nullopt;
}

}  // namespace qn::importers
