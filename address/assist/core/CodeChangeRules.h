#pragma once
// Phone renumberings: the change list file (five comma-separated fields a
// line, code page 932), matching numbers against patterns such as
// "0886-66-xxxx" and the built-in table of the mobile-number renumbering.
// An "x" stands for any digit; the first lower-case "x" marks where the
// subscriber digits that carry over begin.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::assist {

struct CodeChangeRule {
    std::string name;        // field 1 " / " field 2
    std::string oldPattern;
    std::string newPattern;
    std::string date;        // "2002/01/01"
};

struct Day {
    int year = 0, month = 0, day = 0;
};

// The date in Japan (nine hours ahead of UTC, no summer time) at a moment
// given in seconds since 1970-01-01 00:00 UTC: the renumberings start at
// midnight there, wherever the computer's clock is set.
Day JapanDayOf(std::int64_t utcSeconds);

// Applies from its date on: "YYYY/MM/DD", exactly 10 characters.
bool IsRuleInEffect(std::string_view date, Day today);

// Reads the change list. False when a field of 64 characters or more stops
// the reading (the rules before it stay in rules). inEffectOnly drops rules
// whose date has not come.
bool ReadCodeChangeRules(std::string_view text, std::optional<Day> inEffectOnly, std::vector<CodeChangeRule>& rules);

// Up to three groups: runs of digits (a number) or of anything but "-" (a pattern).
using NumberGroups = std::vector<std::string>;
NumberGroups SplitDigitGroups(std::string_view number);
NumberGroups SplitHyphenGroups(std::string_view pattern);

enum class GroupMatch { Same, Differs, NotComparable };
// Compares the first n (1-3) groups of a number with a pattern's.
GroupMatch MatchNumberGroups(std::string_view number, std::string_view pattern, int n);

// The number after the first rule that applies, in list order; nothing when none does.
std::optional<std::string> ApplyCodeChange(const std::vector<CodeChangeRule>& rules, std::string_view number);

struct PatternPair {
    std::string oldPattern, newPattern;
};
// The mobile numbers of ten digits that became eleven (010-... -> 090-1...).
const std::vector<PatternPair>& BuiltinMobilePatterns();
// The new pattern of an old one: the user's pairs first, then the built-in table.
std::optional<std::string> ConvertByPatternTable(const std::vector<PatternPair>& user, std::string_view pattern);

}  // namespace qn::assist
