#include "filer/core/NamePattern.h"

namespace filer {
namespace {

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool Match(std::u16string_view name, std::u16string_view pattern)
{
    // Iterative, with one back-track point for the last star: linear enough
    // for names and never recursive.
    std::size_t n = 0, p = 0, star = std::u16string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

std::vector<std::u16string> SplitPatterns(std::u16string_view patterns)
{
    std::vector<std::u16string> out;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(u';', start), patterns.size());
        std::u16string_view one = patterns.substr(start, end - start);
        while (!one.empty() && one.front() == u' ')
            one.remove_prefix(1);
        while (!one.empty() && one.back() == u' ')
            one.remove_suffix(1);
        if (!one.empty())
            out.emplace_back(one);
        start = end + 1;
    }
    return out;
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern)
{
    if (pattern == u"*.*" || pattern == u"*")
        return true;
    // "*.pco" asks for that extension; "名前.*" also takes "名前" without one.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*" &&
        Match(name, pattern.substr(0, pattern.size() - 2)))
        return true;
    return Match(name, pattern);
}

bool MatchesAnyPattern(std::u16string_view name, const std::vector<std::u16string>& patterns)
{
    if (patterns.empty())
        return true;
    for (const std::u16string& p : patterns)
        if (MatchesPattern(name, p))
            return true;
    return false;
}

}  // namespace filer
