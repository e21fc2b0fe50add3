/*
 * Converts text between CP932, UTF-16 and UTF-8. Both CP932 directions and the fit test read one
 * set of lookup tables, expanded from the pair list on first use and unchanged afterwards. The
 * buffer overloads go on counting output when the destination is null or full, so a first call can
 * measure. The string overloads size for the worst case, call the buffer ones and cut the result.
 * UTF-8 reaches CP932 by way of UTF-16.
 */
#include "misc/core/Cp932.h"

#include <array>
#include <cstdint>

#include "misc/core/Cp932Table.h"

namespace qn::misc {
namespace {

// Full lookup tables, built once from the pair list.
struct Tables {
    std::array<char16_t, 256> single{};         // 0 = not a character
    std::array<char16_t, 0x10000> twoByte{};    // lead << 8 | trail; 0 = not a character
    std::array<std::uint16_t, 0x10000> encode{}; // 0 = no form (U+0000 is handled apart)
    // For decoding, by first byte: whether it leads a pair, and what a byte
    // standing alone reads as (NUL as U+0000, kNoCharacter where nothing).
    std::array<bool, 256> lead{};
    std::array<char16_t, 256> alone{};

    Tables()
    {
        for (unsigned i = 0; i < detail::kCp932PairCount; ++i) {
            const detail::Cp932Pair& p = detail::kCp932Pairs[i];
            if (p.direction != 2) {
                if (p.code < 0x100)
                    single[p.code] = p.unicode;
                else
                    twoByte[p.code] = p.unicode;
            }
            // A decode-only pair must not claim the encode slot, since a later pair overwrites an
            // earlier one for the same character.
            if (p.direction != 1 && p.unicode != 0)
                encode[p.unicode] = p.code;
        }
        // Has to follow the pair loop, because alone is derived from the finished single table.
        for (unsigned b = 0; b < 256; ++b) {
            lead[b] = IsLead(static_cast<unsigned char>(b));
            // NUL gets its own case: 0 in single means no character, which would turn byte 0 into
            // an error.
            alone[b] = b == 0 ? char16_t{0} : single[b] != 0 ? single[b] : kNoCharacter;
        }
    }
    static constexpr char16_t kNoCharacter = 0xFFFF;  // no table maps a byte to U+FFFF
    static bool IsLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
};

// The local static is constructed on the first call, once even if threads race for it.
const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

// Drops a unit that has no room while the caller still advances its index; this is what makes
// measuring with a null dst work.
void Put(char16_t* dst, std::size_t dstCap, std::size_t at, char16_t ch)
{
    if (dst && at < dstCap)
        dst[at] = ch;
}

void Put(char* dst, std::size_t dstCap, std::size_t at, char ch)
{
    if (dst && at < dstCap)
        dst[at] = ch;
}

}  // namespace

bool IsCp932LeadByte(unsigned char byte) { return Tables::IsLead(byte); }

// Reads text[0] only when two bytes are available, so empty text gives 0 untouched. The second
// byte is not examined.
std::size_t Cp932CharLength(const char* text, std::size_t available)
{
    if (available >= 2 && IsCp932LeadByte(static_cast<unsigned char>(text[0])))
        return 2;
    return available ? 1 : 0;
}

namespace {

// The decoding loop; kRoom when dst holds a unit for every byte, so that no
// write needs its own check (a large file's import decodes every byte here).
template <bool kRoom>
std::size_t DecodeCp932(const Tables& t, const char* src, std::size_t srcLen, char16_t* dst, std::size_t dstCap,
                        bool& valid)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < srcLen;) {
        const auto b = static_cast<unsigned char>(src[i]);
        char16_t ch;
        // A NUL never serves as a trail byte: it ends the text as on Windows.
        if (t.lead[b] && i + 1 < srcLen && src[i + 1] != '\0') {
            // Bytes 0x82 0xA0 read slot 0x82A0. The unsigned casts matter: a negative char would
            // sign-extend and spoil the index.
            ch = t.twoByte[(b << 8) | static_cast<unsigned char>(src[i + 1])];
            i += 2;
            if (ch == 0)
                ch = Tables::kNoCharacter;
        } else {
            // A lead byte with nothing after it is no character either.
            ch = t.lead[b] ? Tables::kNoCharacter : t.alone[b];
            // Takes the lead byte alone, so a NUL behind it is decoded as a character of its own
            // in the next round.
            i += 1;
        }
        // Both branches report failure through the same marker, so replacing and flagging happen
        // in one place. An unassigned pair has used up two bytes but yields one default character.
        if (ch == Tables::kNoCharacter) {
            valid = false;
            ch = kCp932DefaultUnicode;
        }
        if constexpr (kRoom)
            dst[out++] = ch;
        else
            Put(dst, dstCap, out++, ch);
    }
    return out;
}

}  // namespace

std::size_t Cp932ToUtf16(const char* src, std::size_t srcLen, char16_t* dst, std::size_t dstCap,
                         bool* allValid)
{
    const Tables& t = GetTables();
    bool valid = true;
    // Each decoding step uses one or two bytes and writes one unit, so a capacity of srcLen units
    // can't be overrun.
    const std::size_t out = dst && dstCap >= srcLen ? DecodeCp932<true>(t, src, srcLen, dst, dstCap, valid)
                                                    : DecodeCp932<false>(t, src, srcLen, dst, dstCap, valid);
    if (allValid)
        *allValid = valid;
    return out;
}

std::u16string Cp932ToUtf16(std::string_view bytes, bool* allValid)
{
    std::u16string out(bytes.size(), u'\0');
    const std::size_t n = Cp932ToUtf16(bytes.data(), bytes.size(), out.data(), out.size(), allValid);
    out.resize(n);
    return out;
}

std::size_t Utf16ToCp932(const char16_t* src, std::size_t srcLen, char* dst, std::size_t dstCap,
                         bool* allMapped)
{
    const Tables& t = GetTables();
    bool mapped = true;
    std::size_t out = 0;
    for (std::size_t i = 0; i < srcLen; ++i) {
        const char16_t ch = src[i];
        // Code 0 marks a missing form, so U+0000 is told apart by testing ch as well.
        const std::uint16_t code = ch == 0 ? 0 : t.encode[ch];
        if (ch != 0 && code == 0) {
            mapped = false;
            Put(dst, dstCap, out++, kCp932DefaultByte);
        } else if (code > 0xFF) {
            // Lead byte first. out grows by two whether or not the bytes fit, to keep the returned
            // size complete.
            Put(dst, dstCap, out++, static_cast<char>(code >> 8));
            Put(dst, dstCap, out++, static_cast<char>(code & 0xFF));
        } else {
            Put(dst, dstCap, out++, static_cast<char>(code));
        }
    }
    if (allMapped)
        *allMapped = mapped;
    return out;
}

std::string Utf16ToCp932(std::u16string_view text, bool* allMapped)
{
    // One unit becomes two bytes at most, so this room is enough and the cut below only shrinks
    // it.
    std::string out(text.size() * 2, '\0');
    const std::size_t n = Utf16ToCp932(text.data(), text.size(), out.data(), out.size(), allMapped);
    out.resize(n);
    return out;
}

// Decides by a round trip: the character is encoded and its code decoded again. If something else
// comes back, the code belongs to a merely similar character.
Cp932Fit Cp932FitOf(char16_t ch)
{
    if (ch == 0)
        return Cp932Fit::Exact;
    const Tables& t = GetTables();
    const std::uint16_t code = t.encode[ch];
    if (code == 0)
        return Cp932Fit::None;
    const char16_t back = code > 0xFF ? t.twoByte[code] : t.single[code];
    return back == ch ? Cp932Fit::Exact : Cp932Fit::BestFit;
}

void Utf8ToUtf16Into(std::string_view utf8, std::u16string& out)
{
    // Never more units than bytes: the text is written in place, then cut.
    out.resize(utf8.size());
    char16_t* to = out.data();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            *to++ = b;
            ++i;
            continue;
        }
        // The top bits give the length: 0xE3 >> 4 is 14, so three bytes. A stray continuation byte
        // such as 0x81 matches nothing and gets 0.
        std::size_t len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop, so a sequence cut off by the end of the text fails without
        // reading past it.
        bool ok = len != 0 && i + len <= utf8.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) {
            *to++ = u'\uFFFD';
            // Skips one byte only and tries again at the next: E3 81 41 gives U+FFFD, U+FFFD, "A".
            // That is still one unit per byte, within the room made above.
            i += 1;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give 0xD83D and 0xDE00.
            cp -= 0x10000;
            *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *to++ = static_cast<char16_t>(cp);
        }
        i += len;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    Utf8ToUtf16Into(utf8, out);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // Three bytes per unit is the worst case; a surrogate pair needs four for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low surrogate has been used together with the high one.
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+00E9 becomes 0xC3 0xA9: the upper bits go into the first byte, the low six into
            // the second.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string Utf8ToCp932(std::string_view utf8)
{
    return Utf16ToCp932(Utf8ToUtf16(utf8));
}

}  // namespace qn::misc
