/*
 * Finds out how the bytes of an XML file are encoded and decodes them strictly to UTF-16.
 * DecodeXmlText looks for a byte-order mark first and then for the encoding named in the
 * declaration, and a mark and a name that disagree are refused. UTF-8 and UTF-16 are decoded here
 * and Shift_JIS through misc::Cp932ToUtf16. AppendCodePoint is shared with the reader, which uses
 * it for numeric references.
 */
#include "xml/core/XmlText.h"

#include <algorithm>
#include <cstdint>

#include "misc/core/Cp932.h"

namespace qn::xml {

namespace {

bool SameAscii(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The encoding the declaration names; empty when it names none.
std::string_view DeclaredEncoding(std::string_view bytes)
{
    if (bytes.substr(0, 5) != "<?xml") return {};
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    // Cut off at "?>" so that the word "encoding" further down the document is not taken for the
    // declaration's.
    const std::string_view declaration = bytes.substr(0, end);
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    // Passes the 8 letters of "encoding"; blanks and '=' are then skipped alike. The result is a
    // view into bytes and lives no longer than they do.
    std::size_t at = key + 8;
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t' ||
                                       declaration[at] == '\r' || declaration[at] == '\n' || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
    const char quote = declaration[at];
    const std::size_t close = declaration.find(quote, at + 1);
    if (close == std::string_view::npos) return {};
    return declaration.substr(at + 1, close - at - 1);
}

bool IsShiftJisName(std::string_view name)
{
    for (std::string_view known : {"Shift_JIS", "Shift-JIS", "SJIS", "Windows-31J", "CP932", "x-sjis", "MS_Kanji"})
        if (SameAscii(name, known)) return true;
    return false;
}

// Strict UTF-8: overlong forms, surrogates and cut sequences are refused.
bool DecodeUtf8(std::string_view bytes, std::u16string& out)
{
    out.clear();
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes (four bytes give
    // two).
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<std::uint8_t>(bytes[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0, min = 0;
        // min is the smallest code point that needs this many bytes. A stray continuation byte
        // (0x80 to 0xBF) matches none of the forms and is refused.
        if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
        else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
        else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
        else return false;
        // The last byte of the sequence is at i + extra, which must still lie inside the input.
        if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            // E3 81 82 goes 0x3, 0xC1, 0x3042.
            cp = (cp << 6) | (b & 0x3F);
        }
        // C0 80 decodes to 0, below its min of 0x80, and is refused as overlong.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        AppendCodePoint(out, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out)
{
    if (bytes.size() % 2 != 0) return false;
    out.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto a = static_cast<std::uint8_t>(bytes[2 * i]), b = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        out[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    // Surrogates only in pairs.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // D83D DE00 passes as a pair and the low half is stepped over; a low half met on its
            // own fails below.
            if (i + 1 >= out.size() || out[i + 1] < 0xDC00 || out[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// The declaration of a UTF-16 text, as ASCII (enough to read its encoding).
std::string AsciiHead(std::u16string_view text)
{
    std::string head;
    // Other characters become '?', one for each unit. A declaration not closed within these 256
    // units counts as naming no encoding.
    for (char16_t c : text.substr(0, 256)) head.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return head;
}

}  // namespace

void AppendCodePoint(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // U+1F600 leaves 0xF600: the upper bits 0x3D give D83D, the lower ten bits 0x200 give DE00. c
    // must not exceed 0x10FFFF; the callers check that.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

XmlError DecodeXmlText(std::string_view bytes, std::u16string& text, std::size_t maxBytes)
{
    // A failed decode can leave part of the text behind, so text is usable only when None is
    // returned.
    text.clear();
    if (bytes.size() > maxBytes) return XmlError::TooLarge;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        const std::string_view rest = bytes.substr(3);
        const std::string_view named = DeclaredEncoding(rest);
        if (!named.empty() && !SameAscii(named, "UTF-8")) return XmlError::Encoding;
        return DecodeUtf8(rest, text) ? XmlError::None : XmlError::Encoding;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        // Decoded before the declaration is looked at, since the declaration itself is in UTF-16.
        // FE FF marks big-endian order.
        if (!DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', text)) return XmlError::Encoding;
        // Kept in a local because named is a view into it.
        const std::string head = AsciiHead(text);
        const std::string_view named = DeclaredEncoding(head);
        return named.empty() || SameAscii(named, "UTF-16") ? XmlError::None : XmlError::Encoding;
    }
    // UTF-16 without its mark is not guessed at.
    if (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')) return XmlError::Encoding;
    const std::string_view named = DeclaredEncoding(bytes);
    // Without a mark or a name the bytes must be UTF-8, the default of XML.
    if (named.empty() || SameAscii(named, "UTF-8"))
        return DecodeUtf8(bytes, text) ? XmlError::None : XmlError::Encoding;
    if (IsShiftJisName(named)) {
        bool valid = true;
        text = misc::Cp932ToUtf16(bytes, &valid);
        return valid ? XmlError::None : XmlError::Encoding;
    }
    // A known encoding under an unlisted name ends here too, and so does "UTF-16" declared without
    // a mark.
    return XmlError::Encoding;
}

}  // namespace qn::xml
