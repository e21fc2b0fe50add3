#include "addressbook/core/PhoneRenumber.h"

#include <optional>

namespace qn::adl {

namespace {

bool IsX(char16_t ch) { return ch == u'x' || ch == u'X'; }

int DigitOf(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'０' && ch <= u'９') return ch - u'０';
    return -1;
}

bool IsOpening(char16_t ch) { return ch == u'(' || ch == u'（'; }

// Characters that may stand between the digit groups of one number.
bool IsSeparator(char16_t ch)
{
    switch (ch) {
    case u'-': case u'‐': case u'‑': case u'−': case u'－': case u'ー': case u'ｰ':
    case u'(': case u')': case u'（': case u'）': case u' ': case u'　':
        return true;
    default: return false;
    }
}

struct Range {
    size_t begin = 0;
    size_t end = 0;
};

// One telephone number inside a value: the digit groups and what lies
// between them, from an opening bracket or the first digit to the last digit.
struct Number {
    Range whole;
    std::vector<Range> groups;
};

std::vector<Number> FindNumbers(const std::u16string& s)
{
    std::vector<Number> numbers;
    size_t i = 0;
    while (i < s.size()) {
        const bool opens = IsOpening(s[i]) && i + 1 < s.size() && DigitOf(s[i + 1]) >= 0;
        if (DigitOf(s[i]) < 0 && !opens) {
            ++i;
            continue;
        }
        Number n;
        n.whole.begin = i;
        size_t last = i;
        size_t j = i;
        while (j < s.size() && (DigitOf(s[j]) >= 0 || IsSeparator(s[j]))) {
            if (DigitOf(s[j]) >= 0) {
                if (n.groups.empty() || n.groups.back().end != j) n.groups.push_back({j, j});
                n.groups.back().end = j + 1;
                last = j + 1;
            }
            ++j;
        }
        n.whole.end = last;
        numbers.push_back(std::move(n));
        i = j;
    }
    return numbers;
}

std::vector<std::u16string> HyphenGroups(const std::u16string& pattern)
{
    std::vector<std::u16string> groups(1);
    for (char16_t ch : pattern) {
        if (ch == u'-') groups.emplace_back();
        else groups.back().push_back(ch);
    }
    return groups;
}

// The digits the pattern's x carry over, or nothing when the digits do not
// fit the pattern.
std::optional<std::u16string> Carried(const std::u16string& digits, const std::u16string& pattern)
{
    if (digits.size() != pattern.size()) return std::nullopt;
    std::u16string carried;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (IsX(pattern[k])) carried.push_back(digits[k]);
        else if (pattern[k] != digits[k]) return std::nullopt;
    }
    return carried;
}

// The number rewritten by one rule, or nothing when the rule does not match it.
std::optional<std::u16string> Apply(const std::u16string& s, const Number& n, const PhoneRule& rule)
{
    const std::vector<std::u16string> before = HyphenGroups(rule.first);
    const std::vector<std::u16string> after = HyphenGroups(rule.second);
    std::u16string digits;
    std::vector<size_t> groupSizes;
    for (const Range& g : n.groups) {
        for (size_t k = g.begin; k < g.end; ++k) digits.push_back(static_cast<char16_t>(u'0' + DigitOf(s[k])));
        groupSizes.push_back(g.end - g.begin);
    }
    std::u16string pattern;
    for (const std::u16string& g : before) pattern += g;
    // Group for group, or digit for digit when the number has no separators.
    if (n.groups.size() == before.size()) {
        for (size_t k = 0; k < before.size(); ++k)
            if (before[k].size() != groupSizes[k]) return std::nullopt;
    } else if (n.groups.size() != 1) {
        return std::nullopt;
    }
    const std::optional<std::u16string> carried = Carried(digits, pattern);
    if (!carried) return std::nullopt;
    size_t xs = 0;
    for (char16_t ch : rule.second) xs += IsX(ch) ? 1 : 0;
    if (xs != carried->size()) return std::nullopt;

    const bool wide = DigitOf(s[n.groups.front().begin]) >= 0 && s[n.groups.front().begin] >= u'０';
    size_t next = 0;
    auto render = [&](const std::u16string& group) {
        std::u16string out;
        for (char16_t ch : group) {
            const char16_t d = IsX(ch) ? (*carried)[next++] : ch;
            out.push_back(wide && d >= u'0' && d <= u'9' ? static_cast<char16_t>(d - u'0' + u'０') : d);
        }
        return out;
    };
    std::u16string out(s, n.whole.begin, n.groups.front().begin - n.whole.begin);  // an opening bracket
    if (n.groups.size() == 1) {
        for (const std::u16string& g : after) out += render(g);
        return out;
    }
    if (after.size() == n.groups.size()) {
        // The number's own separators between the new groups.
        for (size_t k = 0; k < after.size(); ++k) {
            out += render(after[k]);
            if (k + 1 < n.groups.size())
                out.append(s, n.groups[k].end, n.groups[k + 1].begin - n.groups[k].end);
        }
        return out;
    }
    // The groups change in number: only a plain separated number is certain.
    const std::u16string sep(s, n.groups[0].end, n.groups[1].begin - n.groups[0].end);
    if (!out.empty() || sep.size() != 1) return std::nullopt;
    for (size_t k = 0; k + 1 < n.groups.size(); ++k)
        if (s.compare(n.groups[k].end, n.groups[k + 1].begin - n.groups[k].end, sep) != 0) return std::nullopt;
    for (size_t k = 0; k < after.size(); ++k) {
        if (k > 0) out += sep;
        out += render(after[k]);
    }
    return out;
}

// The six-digit local form ("088666", or with one trailing "-"): the pattern's
// fixed digits alone become the new pattern's fixed part.
std::optional<std::u16string> ApplyLocal(const std::u16string& value, const PhoneRule& rule)
{
    std::u16string local = value;
    if (local.size() == 7 && local.find(u'-') == 6) local.pop_back();
    if (local.size() != 6) return std::nullopt;
    for (char16_t ch : local)
        if (ch < u'0' || ch > u'9') return std::nullopt;
    const size_t c = rule.first.find_first_of(u"xX");
    const size_t r = rule.second.find_first_of(u"xX");
    if (c == std::u16string::npos || r == std::u16string::npos) return std::nullopt;
    std::u16string fixed;
    for (size_t k = 0; k < c; ++k)
        if (rule.first[k] != u'-') fixed.push_back(rule.first[k]);
    if (fixed != local) return std::nullopt;
    return rule.second.substr(0, r > 0 ? r - 1 : 0);
}

}  // namespace

bool RenumberPhone(const std::vector<PhoneRule>& rules, const std::u16string& value, std::u16string& out)
{
    for (const PhoneRule& rule : rules)
        if (std::optional<std::u16string> local = ApplyLocal(value, rule)) {
            out = *local;
            return true;
        }
    out.clear();
    size_t at = 0;
    bool changed = false;
    for (const Number& n : FindNumbers(value)) {
        for (const PhoneRule& rule : rules) {
            std::optional<std::u16string> renumbered = Apply(value, n, rule);
            if (!renumbered) continue;
            out.append(value, at, n.whole.begin - at);
            out += *renumbered;
            at = n.whole.end;
            changed = true;
            break;
        }
    }
    out.append(value, at, std::u16string::npos);
    return changed;
}

}  // namespace qn::adl
