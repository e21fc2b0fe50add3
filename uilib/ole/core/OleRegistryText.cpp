/*
 * Reads the class registry's small text formats with plain byte scans that keep no state between
 * calls. ParseIconSpec splits its text at the first comma, while FormatListHas walks a list entry
 * by entry and compares through EqualsIgnoringCase. Case folding covers the ASCII letters alone,
 * so the result does not depend on the locale.
 */
#include "uilib/ole/core/OleRegistryText.h"

#include <algorithm>

namespace qx::ole {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Lead bytes of code page 932.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ParseIconSpec(std::string_view spec, std::string& path, int& index)
{
    std::size_t at = 0;
    while (at < spec.size() && IsBlank(spec[at]))
        ++at;
    // The outputs are untouched when this fails; path and index are written only after this test.
    if (at == spec.size())
        return false;
    const std::string_view rest = spec.substr(at);
    const std::size_t comma = rest.find(',');
    index = 0;
    if (comma == std::string_view::npos) {
        path.assign(rest);
        return true;
    }
    path.assign(rest.substr(0, comma));
    std::size_t i = comma + 1;
    while (i < rest.size() && IsBlank(rest[i]))
        ++i;
    // For "a.ico, 12" the index goes 0, 1, 12; other characters end it.
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
        index = index * 10 + (rest[i] - '0');
        ++i;
    }
    return true;
}

bool FormatListHas(std::string_view list, std::string_view name)
{
    std::size_t start = 0;
    std::size_t i = 0;
    // Runs one step past the last byte so that the end closes the final entry just as a comma
    // does.
    while (i <= list.size()) {
        if (i == list.size() || list[i] == ',') {
            if (EqualsIgnoringCase(list.substr(start, i - start), name))
                return true;
            start = i + 1;
            ++i;
            continue;
        }
        // A lead byte at the very end counts as one, so that i still lands on size() and the last
        // entry is compared.
        i += IsLeadByte(static_cast<unsigned char>(list[i])) && i + 1 < list.size() ? 2 : 1;
    }
    return false;
}

namespace {

template <typename Char>
bool ShortExtension(std::basic_string_view<Char> name)
{
    return !name.empty() && name[0] == Char('.') && name.size() <= 4;
}

}  // namespace

bool IsShortExtensionKey(std::string_view name) { return ShortExtension(name); }
bool IsShortExtensionKey(std::wstring_view name) { return ShortExtension(name); }

}  // namespace qx::ole
