#pragma once
// The encodings and character sets that address-book exports put their
// values in: base64, quoted-printable, UTF-8 and Shift-JIS.
#include <optional>
#include <string>
#include <string_view>

namespace qn::importers {

// Blanks and line breaks inside are passed over; nullopt for any other
// character outside the alphabet or a wrong length.
std::optional<std::string> DecodeBase64(std::string_view text);
// "=XX" becomes its byte and a "=" ending a line joins it to the next; a "="
// followed by anything else stays as it is written.
std::string DecodeQuotedPrintable(std::string_view text);
bool IsUtf8(std::string_view bytes);
// Valid UTF-8 into out (replacing what it held); false, and out empty, when
// the bytes are not valid UTF-8.
bool Utf8ToUtf16Checked(std::string_view bytes, std::u16string& out);
// Bytes in the character set named (UTF-8, Shift-JIS and its other names,
// US-ASCII); nullopt when the name is not one of these or UTF-8 is broken.
std::optional<std::u16string> DecodeCharset(std::string_view bytes, std::string_view charset);

// ASCII case-insensitive comparison, for names in files.
// (Inline: the readers ask it for every parameter of every line.)
inline bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

}  // namespace qn::importers
