#include "addressbook/core/PhoneRenumber.h"

namespace qn::adl {

namespace {

bool IsX(char16_t ch) { return ch == u'x' || ch == u'X'; }

// Up to three runs of characters for which `inGroup` holds.
template <typename P>
std::vector<std::u16string> Groups(const std::u16string& s, P inGroup)
{
    std::vector<std::u16string> groups;
    std::u16string cur;
    bool in = false;
    for (char16_t ch : s) {
        if (inGroup(ch)) {
            cur.push_back(ch);
            in = true;
        } else if (in) {
            groups.push_back(cur);
            cur.clear();
            in = false;
            if (groups.size() == 3) return groups;
        }
    }
    if (in && groups.size() < 3) groups.push_back(cur);
    return groups;
}

bool SameGroup(const std::u16string& number, const std::u16string& pattern)
{
    if (number.empty()) return pattern.empty() || IsX(pattern[0]);
    if (number.size() != pattern.size()) return false;
    for (size_t i = 0; i < number.size(); ++i)
        if (number[i] != pattern[i] && !IsX(number[i]) && !IsX(pattern[i])) return false;
    return true;
}

// The first two digit groups of the number against the pattern's hyphen groups.
bool LeadingGroupsMatch(const std::u16string& number, const std::u16string& pattern)
{
    const auto g = Groups(number, [](char16_t c) { return c >= u'0' && c <= u'9'; });
    const auto h = Groups(pattern, [](char16_t c) { return c != u'-'; });
    if (g.size() < 2 || h.size() < 2) return false;
    return SameGroup(g[0], h[0]) && SameGroup(g[1], h[1]);
}

size_t FirstX(const std::u16string& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (IsX(s[i])) return i;
    return std::u16string::npos;
}

std::u16string Digits(const std::u16string& s)
{
    std::u16string d;
    for (char16_t ch : s)
        if (ch >= u'0' && ch <= u'9') d.push_back(ch);
    return d;
}

}  // namespace

bool RenumberPhone(const std::vector<PhoneRule>& rules, const std::u16string& number, std::u16string& out)
{
    if (number.empty()) return false;
    // A six-digit local number ("088666", or with one trailing "-").
    std::u16string local = number;
    if (local.size() == 7 && local.find(u'-') == 6) local.pop_back();
    const bool six = local.size() == 6 && local.find(u'-') == std::u16string::npos;
    for (const auto& [before, after] : rules) {
        const size_t c = FirstX(before);
        const size_t r = FirstX(after);
        if (c == std::u16string::npos || r == std::u16string::npos) continue;
        if (six) {
            // The number is the pattern's fixed digits alone: it becomes the
            // new pattern's fixed part, cut before the separator ahead of its x.
            if (Digits(before.substr(0, c)) != local) continue;
            out = after.substr(0, r > 0 ? r - 1 : 0);
            return true;
        }
        if (c >= number.size() || !LeadingGroupsMatch(number, before)) continue;
        out = after.substr(0, r) + number.substr(c);
        return true;
    }
    return false;
}

}  // namespace qn::adl
