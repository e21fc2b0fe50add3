/*
 * Keeps a typed name and a save format consistent. MatchNameToFormats first lets the extension
 * choose the format through FormatOfName, then has NameForFormat fit the name to that format.
 * NameForFormat also works alone, when a format is given and the name must follow it. Both trim
 * the name's end and skip patterns and folders by the same helpers.
 */
#include "filer/core/FormatExtension.h"

#include <algorithm>

#include "filer/core/NamePattern.h"
#include "filer/core/PathTexts.h"
#include "filer/core/TypedName.h"

namespace filer {
namespace {

bool ExtensionListHolds(const std::vector<std::u16string>& extensions, std::u16string_view extension)
{
    return std::any_of(extensions.begin(), extensions.end(),
                       [extension](const std::u16string& e) { return SameExtension(e, extension); });
}

// The name as Windows would save it: without trailing blanks and periods in
// its last part; empty when nothing of its last part would be left.
std::u16string WithoutTrailingDots(std::u16string_view name)
{
    std::u16string trimmed(name);
    TrimTrailingDots(trimmed, true);
    const std::size_t separator = name.find_last_of(u"\\/");
    // The last part's start is taken from the untrimmed name, so a name trimmed back to its
    // separator or beyond counts as empty.
    const std::size_t lastStart = separator == std::u16string_view::npos ? 0 : separator + 1;
    return trimmed.size() > lastStart ? trimmed : std::u16string();
}

// The test for empty comes first because back() needs at least one character.
bool IsPatternOrFolder(std::u16string_view name)
{
    return name.empty() || name.find_first_of(u"*?") != std::u16string_view::npos || name.back() == u'\\' ||
           name.back() == u'/';
}

}  // namespace

std::vector<std::u16string> PatternExtensions(std::u16string_view patterns)
{
    std::vector<std::u16string> out;
    for (const std::u16string& pattern : SplitPatterns(patterns)) {
        // The last dot counts, so "*.tar.gz" gives gz; "*." and "*.jp?" give nothing.
        const std::size_t dot = pattern.rfind(u'.');
        if (dot == std::u16string::npos)
            continue;
        std::u16string extension = pattern.substr(dot + 1);
        if (!extension.empty() && extension.find_first_of(u"*?") == std::u16string::npos)
            out.push_back(std::move(extension));
    }
    return out;
}

std::u16string NameForFormat(std::u16string_view typed, const std::vector<std::u16string>& formatExtensions,
                             const std::vector<std::u16string>& offeredExtensions)
{
    // An empty result stands for both a pattern or folder and a name with nothing left after
    // trimming.
    std::u16string out = IsPatternOrFolder(typed) ? std::u16string() : WithoutTrailingDots(typed);
    if (formatExtensions.empty() || out.empty())
        return std::u16string(typed);  // no extension to give, or nothing to give it to
    const std::size_t separator = out.find_last_of(u"\\/");
    const std::size_t start = separator == std::u16string::npos ? 0 : separator + 1;
    const std::size_t dot = out.rfind(u'.');
    if (dot == start)
        return std::u16string(typed);  // ".txt": a pattern of its own
    // A dot before start belongs to a folder: in "a.b\name" it is no extension, and the format's
    // own is appended.
    if (dot != std::u16string::npos && dot > start) {
        const std::u16string_view extension = std::u16string_view(out).substr(dot + 1);
        // The format's own extensions are tested before the offered ones, which may include them;
        // otherwise "a.jpeg" would become "a.jpg".
        if (ExtensionListHolds(formatExtensions, extension))
            return out;
        // With txt chosen and csv offered, "a.csv" is cut to "a" and becomes "a.txt", while the
        // unknown "a.v2" keeps its ending and becomes "a.v2.txt".
        if (ExtensionListHolds(offeredExtensions, extension))
            out.resize(dot);
    }
    return out + u"." + formatExtensions.front();
}

int FormatOfName(std::u16string_view name, const std::vector<std::vector<std::u16string>>& formats, int chosen)
{
    if (IsPatternOrFolder(name))
        return chosen;
    const std::u16string extension = ExtensionOf(WithoutTrailingDots(name));
    if (extension.empty())
        return chosen;
    // The chosen format goes first so that an extension shared by several formats does not switch
    // it; after that the first match in the offered order wins.
    if (chosen >= 0 && chosen < int(formats.size()) && ExtensionListHolds(formats[std::size_t(chosen)], extension))
        return chosen;
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (ExtensionListHolds(formats[i], extension))
            return int(i);
    return chosen;
}

FormatMatch MatchNameToFormats(std::u16string_view name, const std::vector<std::vector<std::u16string>>& formats,
                               int chosen)
{
    FormatMatch match{std::u16string(name), chosen};
    // This check also keeps the index below in range, as FormatOfName returns either chosen or an
    // index it found.
    if (chosen < 0 || chosen >= int(formats.size()))
        return match;
    match.format = FormatOfName(name, formats, chosen);
    std::vector<std::u16string> offered;
    for (const auto& format : formats)
        offered.insert(offered.end(), format.begin(), format.end());
    match.name = NameForFormat(name, formats[std::size_t(match.format)], offered);
    return match;
}

}  // namespace filer
