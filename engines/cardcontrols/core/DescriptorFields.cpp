#include "cardcontrols/core/DescriptorFields.h"

#include <algorithm>

namespace qn::ctl {
namespace {

char16_t UpperAscii(char16_t ch) { return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - u'a' + u'A') : ch; }

}  // namespace

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (UpperAscii(text[i]) != UpperAscii(prefix[i]))
            return false;
    return true;
}

std::optional<std::u16string_view> DescriptorBody(std::u16string_view descriptor, std::u16string_view progId)
{
    if (!StartsWithNoCase(descriptor, progId))
        return std::nullopt;
    std::u16string_view rest = descriptor.substr(progId.size());
    // The ProgID must end there: "QN.ZipBarcodeCtrl.10" is another class.
    if (!rest.empty() && rest.front() != u'\n')
        return std::nullopt;
    return rest;
}

std::u16string_view NextDescriptorLine(std::u16string_view& body)
{
    if (!body.empty() && body.front() == u'\n')
        body.remove_prefix(1);
    const std::size_t end = std::min(body.find(u'\n'), body.size());
    const std::u16string_view line = body.substr(0, end);
    body.remove_prefix(end);
    return line;
}

std::optional<std::int32_t> SmallNumber(std::u16string_view text)
{
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    std::int32_t value = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch - u'0');
    }
    return value;
}

std::optional<std::int32_t> SmallSignedNumber(std::u16string_view text)
{
    if (text.empty() || text.front() != u'-')
        return SmallNumber(text);
    const auto value = SmallNumber(text.substr(1));
    return value ? std::optional<std::int32_t>(-*value) : std::nullopt;
}

std::u16string NumberText(std::int32_t value)
{
    std::u16string text;
    for (char c : std::to_string(value))
        text.push_back(static_cast<char16_t>(c));
    return text;
}

std::u16string EscapeLine(std::u16string_view text)
{
    std::u16string out;
    for (char16_t ch : text) {
        if (ch == u'\\')
            out += u"\\\\";
        else if (ch == u'\n')
            out += u"\\n";
        else if (ch == u'\r')
            out += u"\\r";
        else
            out.push_back(ch);
    }
    return out;
}

std::u16string UnescapeLine(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char16_t next = text[++i];
        out.push_back(next == u'n' ? u'\n' : next == u'r' ? u'\r' : next);
    }
    return out;
}

}  // namespace qn::ctl
