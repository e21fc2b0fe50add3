#include "filer/core/PathTexts.h"

#include <string>

#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

std::vector<std::u16string> SplitPathComponents(std::u16string_view path)
{
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < path.size() && IsSeparator(path[i]))
        ++i;  // a leading run belongs to the first component
    bool found = i > 0;
    while (i < path.size()) {
        if (!IsSeparator(path[i])) {
            ++i;
            continue;
        }
        found = true;
        while (i < path.size() && IsSeparator(path[i]))
            ++i;
        parts.emplace_back(path.substr(start, i - start));
        start = i;
    }
    if (found && start < path.size())
        parts.emplace_back(path.substr(start));
    return parts;
}

void StripTrailingSeparators(std::u16string& text)
{
    if (!text.empty() && IsSeparator(text.back())) {
        text.pop_back();
        if (!text.empty() && IsSeparator(text.back()))
            text.pop_back();
    }
}

bool TrimTrailingDots(std::u16string& text, bool keepNone)
{
    bool periodRemoved = false;
    while (!text.empty() && (text.back() == u' ' || text.back() == u'.')) {
        periodRemoved = periodRemoved || text.back() == u'.';
        text.pop_back();
    }
    if (!periodRemoved || keepNone)
        return false;
    text.push_back(u'.');
    return true;
}

bool StripFinalDot(std::u16string& text)
{
    if (text.size() < 2 || text == u".." || text.back() != u'.')
        return false;
    text.pop_back();
    return true;
}

std::u16string UniqueFileName(std::u16string_view folder, std::u16string_view name,
                              const std::function<bool(const std::u16string&)>& exists)
{
    if (!qn::vda::IsPlainChildName(name))
        return {};
    std::u16string path = qn::vda::JoinPath(folder, name);
    if (!exists(path))
        return path;
    const std::size_t dot = name.rfind(u'.');
    const std::u16string_view base = dot == std::u16string_view::npos || dot == 0 ? name : name.substr(0, dot);
    const std::u16string_view ext = base.size() == name.size() ? std::u16string_view() : name.substr(dot);
    constexpr int kMaxNumber = 9999;
    for (int n = 1; n <= kMaxNumber; ++n) {
        std::u16string candidate(base);
        candidate += u'_';
        for (char c : std::to_string(n))
            candidate += static_cast<char16_t>(c);
        candidate += ext;
        path = qn::vda::JoinPath(folder, candidate);
        if (!exists(path))
            return path;
    }
    return {};
}

}  // namespace filer
