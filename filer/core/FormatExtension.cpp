#include "filer/core/FormatExtension.h"

#include <algorithm>

#include "filer/core/NamePattern.h"
#include "filer/core/TypedName.h"

namespace filer {
namespace {

bool ExtensionListHolds(const std::vector<std::u16string>& extensions, std::u16string_view extension)
{
    return std::any_of(extensions.begin(), extensions.end(),
                       [extension](const std::u16string& e) { return SameExtension(e, extension); });
}

}  // namespace

std::vector<std::u16string> PatternExtensions(std::u16string_view patterns)
{
    std::vector<std::u16string> out;
    for (const std::u16string& pattern : SplitPatterns(patterns)) {
        const std::size_t dot = pattern.rfind(u'.');
        if (dot == std::u16string::npos)
            continue;
        std::u16string extension = pattern.substr(dot + 1);
        if (!extension.empty() && extension.find_first_of(u"*?") == std::u16string::npos)
            out.push_back(std::move(extension));
    }
    return out;
}

std::u16string NameForFormat(std::u16string_view name, const std::vector<std::u16string>& formatExtensions,
                             const std::vector<std::u16string>& offeredExtensions)
{
    std::u16string out(name);
    if (formatExtensions.empty() || name.empty() || name.find_first_of(u"*?") != std::u16string_view::npos ||
        name.back() == u'\\' || name.back() == u'/')
        return out;
    const std::size_t start = name.find_last_of(u"\\/") == std::u16string_view::npos ? 0 : name.find_last_of(u"\\/") + 1;
    const std::u16string_view last = name.substr(start);
    const std::size_t dot = last.rfind(u'.');
    if (dot == 0)
        return out;  // ".txt": a pattern of its own
    if (dot != std::u16string_view::npos) {
        const std::u16string_view extension = last.substr(dot + 1);
        if (ExtensionListHolds(formatExtensions, extension))
            return out;
        if (ExtensionListHolds(offeredExtensions, extension))
            out.resize(start + dot);
    }
    return out + u"." + formatExtensions.front();
}

}  // namespace filer
