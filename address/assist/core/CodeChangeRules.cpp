#include "address/assist/core/CodeChangeRules.h"

namespace qn::assist {

namespace {

constexpr std::size_t kMaxField = 63;
constexpr std::size_t kMaxGroups = 3;

bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsAnyDigit(char ch) { return ch == 'x' || ch == 'X'; }

std::optional<int> Number(std::string_view digits) {
    int value = 0;
    for (char ch : digits) {
        if (!IsAsciiDigit(ch))
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

template <class InGroup>
NumberGroups SplitGroups(std::string_view text, InGroup inGroup) {
    NumberGroups groups;
    std::size_t i = 0;
    while (i < text.size() && groups.size() < kMaxGroups) {
        if (!inGroup(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && inGroup(text[i]))
            ++i;
        groups.emplace_back(text.substr(start, i - start));
    }
    return groups;
}

bool GroupsMatch(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty())
        return (a.empty() && b.empty()) || (a.empty() && IsAnyDigit(b[0])) || (b.empty() && IsAnyDigit(a[0]));
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !IsAnyDigit(a[i]) && !IsAnyDigit(b[i]))
            return false;
    return true;
}

std::string_view GroupAt(const NumberGroups& groups, std::size_t i) {
    return i < groups.size() ? std::string_view(groups[i]) : std::string_view();
}

// The digits of a pattern before its first "x" ("0886-66-xxxx" -> "088666").
std::string FixedDigits(std::string_view pattern, std::size_t firstX) {
    std::string digits;
    for (char ch : pattern.substr(0, firstX))
        if (ch != '-')
            digits += ch;
    return digits;
}

}  // namespace

Day JapanDayOf(std::int64_t utcSeconds) {
    constexpr std::int64_t kJapanAheadSeconds = 9 * 3600, kSecondsPerDay = 86400;
    std::int64_t days = utcSeconds + kJapanAheadSeconds;
    days = (days >= 0 ? days : days - (kSecondsPerDay - 1)) / kSecondsPerDay;
    // Days since 1970-01-01 to a civil date (proleptic Gregorian, 400-year eras).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsRuleInEffect(std::string_view date, Day today) {
    if (date.size() != 10)
        return false;
    const auto year = Number(date.substr(0, 4)), month = Number(date.substr(5, 2)), day = Number(date.substr(8, 2));
    if (!year || !month || !day)
        return false;
    if (*year != today.year)
        return *year < today.year;
    if (*month != today.month)
        return *month < today.month;
    return *day <= today.day;
}

bool ReadCodeChangeRules(std::string_view text, std::optional<Day> inEffectOnly, std::vector<CodeChangeRule>& rules) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::array<std::string, 5> fields;
        for (std::string& field : fields) {
            const std::size_t comma = line.find(',');
            field = line.substr(0, comma);
            if (field.size() > kMaxField)
                return false;
            line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        }
        CodeChangeRule rule{fields[0] + " / " + fields[1], fields[2], fields[3], fields[4]};
        if (inEffectOnly && !IsRuleInEffect(rule.date, *inEffectOnly))
            continue;
        rules.push_back(std::move(rule));
    }
    return true;
}

NumberGroups SplitDigitGroups(std::string_view number) { return SplitGroups(number, IsAsciiDigit); }

NumberGroups SplitHyphenGroups(std::string_view pattern) {
    return SplitGroups(pattern, [](char ch) { return ch != '-'; });
}

GroupMatch MatchNumberGroups(std::string_view number, std::string_view pattern, int n) {
    if (number.empty() || pattern.empty() || n < 1 || n > 3)
        return GroupMatch::NotComparable;
    const NumberGroups digits = SplitDigitGroups(number);
    const NumberGroups parts = SplitHyphenGroups(pattern);
    const auto wanted = static_cast<std::size_t>(n);
    const bool sixDigits = digits.size() == 1 && number.size() == 6;
    if (!(digits.size() >= wanted && parts.size() >= wanted) && !sixDigits)
        return GroupMatch::NotComparable;
    for (std::size_t i = 0; i < wanted; ++i)
        if (!GroupsMatch(GroupAt(digits, i), GroupAt(parts, i)))
            return GroupMatch::Differs;
    return GroupMatch::Same;
}

std::optional<std::string> ApplyCodeChange(const std::vector<CodeChangeRule>& rules, std::string_view number) {
    if (number.empty())
        return std::nullopt;
    std::string_view local = number;
    if (local.size() == 7 && local.find('-') == 6)
        local.remove_suffix(1);
    // A six-digit local form names only the exchange: it becomes the new
    // exchange, written as the new pattern writes it.
    const bool sixDigits = local.size() == 6 && local.find('-') == std::string_view::npos;
    const std::size_t b = local.size();
    for (const CodeChangeRule& rule : rules) {
        const std::size_t c = rule.oldPattern.find('x');
        const std::size_t r = rule.newPattern.find('x');
        if (c == std::string::npos || r == std::string::npos)
            continue;
        if (sixDigits) {
            if (r > 0 && local == FixedDigits(rule.oldPattern, c))
                return rule.newPattern.substr(0, r - 1);
            continue;
        }
        if (c >= b || MatchNumberGroups(local, rule.oldPattern, 2) != GroupMatch::Same)
            continue;
        return rule.newPattern.substr(0, r) + std::string(local.substr(c));
    }
    return std::nullopt;
}

const std::vector<PatternPair>& BuiltinMobilePatterns() {
    static const std::vector<PatternPair> table = {
        {"010-xx-xxxxx", "090-1xxx-xxxx"}, {"010-xxx-xxxx", "090-1xxx-xxxx"},
        {"020-xx-xxxxx", "090-2xxx-xxxx"}, {"020-xxx-xxxx", "090-2xxx-xxxx"},
        {"030-xx-xxxxx", "090-3xxx-xxxx"}, {"030-xxx-xxxx", "090-3xxx-xxxx"},
        {"040-xx-xxxxx", "090-4xxx-xxxx"}, {"040-xxx-xxxx", "090-4xxx-xxxx"},
        {"050-xx-xxxxx", "070-5xxx-xxxx"}, {"050-xxx-xxxx", "070-5xxx-xxxx"},
        {"060-xx-xxxxx", "070-6xxx-xxxx"}, {"060-xxx-xxxx", "070-6xxx-xxxx"},
        {"080-xx-xxxxx", "090-8xxx-xxxx"}, {"080-xxx-xxxx", "090-8xxx-xxxx"},
    };
    return table;
}

std::optional<std::string> ConvertByPatternTable(const std::vector<PatternPair>& user, std::string_view pattern) {
    if (pattern.empty())
        return std::nullopt;
    for (const std::vector<PatternPair>* table : {&user, &BuiltinMobilePatterns()})
        for (const PatternPair& pair : *table)
            if (pair.oldPattern == pattern)
                return pair.newPattern;
    return std::nullopt;
}

}  // namespace qn::assist
