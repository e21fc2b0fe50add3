#include "address/card/core/ItemLinkRules.h"

#include <algorithm>

#include "misc/core/Cp932.h"

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i])
            return false;
    return true;
}

// Blanks (also the full-width one), control characters and quotes end a
// link where a program would cut it into arguments.
bool BreaksLink(char16_t c) { return c <= u' ' || c == 0x7F || c == u'\u3000' || c == u'"' || c == u'\\'; }

}  // namespace

std::optional<std::u16string> WebLinkTarget(const std::u16string& text)
{
    if (text.empty() || std::any_of(text.begin(), text.end(), BreaksLink))
        return std::nullopt;
    if (StartsWithNoCase(text, u"http://") || StartsWithNoCase(text, u"https://"))
        return text.size() > 8 ? std::optional<std::u16string>(text) : std::nullopt;
    // Anything else naming a scheme or a path is not a web address.
    const size_t colon = text.find(u':');
    const size_t slash = text.find(u'/');
    if (colon != std::u16string::npos && (slash == std::u16string::npos || colon < slash)) {
        // A host with a port ("www.example.jp:8080/") is still an address.
        const size_t end = slash == std::u16string::npos ? text.size() : slash;
        const bool port = colon > 0 && end > colon + 1 &&
                          std::all_of(text.begin() + static_cast<std::ptrdiff_t>(colon) + 1,
                                      text.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](char16_t c) { return c >= u'0' && c <= u'9'; });
        if (!port)
            return std::nullopt;
    }
    if (text[0] == u'/' || text[0] == u'.')
        return std::nullopt;
    return u"http://" + text;
}

std::optional<std::u16string> MailLinkTarget(const std::u16string& text)
{
    std::u16string address = text;
    if (StartsWithNoCase(address, u"mailto:"))
        address.erase(0, 7);
    const size_t at = address.find(u'@');
    if (at == std::u16string::npos || at == 0 || at + 1 >= address.size() || address.find(u'@', at + 1) != std::u16string::npos)
        return std::nullopt;
    // "?", "&" and "%" would add headers (an attachment, a body) to the mail;
    // "," and ";" a second address.
    const std::u16string refused = u"?&%#,;<>()[]:'`|^{}";
    for (char16_t c : address)
        if (BreaksLink(c) || refused.find(c) != std::u16string::npos)
            return std::nullopt;
    return u"mailto:" + address;
}

std::u16string MapSearchLink(std::u16string_view address)
{
    // Fixed here, never read from a setting: the shell opens whatever it is
    // given, so only this https site may be opened.
    static constexpr char16_t kMapSite[] = u"https://www.openstreetmap.org/";
    std::u16string link = kMapSite;
    if (address.empty())
        return link;
    link += u"search?query=";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char byte : qn::misc::Utf16ToUtf8(address)) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("'()*-._").find(static_cast<char>(c)) != std::string_view::npos) {
            link.push_back(static_cast<char16_t>(c));
        } else if (c == ' ') {
            link.push_back(u'+');
        } else {
            link.push_back(u'%');
            link.push_back(static_cast<char16_t>(kHex[c >> 4]));
            link.push_back(static_cast<char16_t>(kHex[c & 0x0F]));
        }
    }
    return link;
}
