#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "TestSupport.h"
#include "address/assist/core/CodeChangeRules.h"

namespace {

using namespace qn::assist;

std::vector<CodeChangeRule> Rules(std::string_view text, std::optional<Day> today = std::nullopt) {
    std::vector<CodeChangeRule> rules;
    EXPECT_TRUE(ReadCodeChangeRules(text, today, rules));
    return rules;
}

TEST(CodeChangeRulesTest, TheListIsReadFieldByField) {
    auto rules = Rules("高知県,高知市の一部,0886-66-xxxx,088-666-xxxx,2004/10/01\r\n"
                       "徳島県,,0885-xx-xxxx\n"
                       "\n"
                       "a,b,c,d,e,f\n");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].name, "高知県 / 高知市の一部");
    EXPECT_EQ(rules[0].oldPattern, "0886-66-xxxx");
    EXPECT_EQ(rules[0].newPattern, "088-666-xxxx");
    EXPECT_EQ(rules[0].date, "2004/10/01");
    // Missing trailing fields are empty; a sixth is not a field.
    EXPECT_EQ(rules[1].name, "徳島県 / ");
    EXPECT_EQ(rules[1].newPattern, "");
    EXPECT_EQ(rules[1].date, "");
    EXPECT_EQ(rules[2].date, "e");

    // A field of 64 characters stops the reading: what came before stays, the read failed.
    std::vector<CodeChangeRule> cut;
    EXPECT_FALSE(ReadCodeChangeRules("a,b,01-xx,02-xx,2000/01/01\n" + std::string(64, '9') + ",b,c,d,e\nz,z,z,z,z\n",
                                     std::nullopt, cut));
    EXPECT_EQ(cut.size(), 1u);
    EXPECT_TRUE(ReadCodeChangeRules(std::string(63, '9') + ",b,c,d,e\n", std::nullopt, cut));
}

TEST(CodeChangeRulesTest, ARuleAppliesFromItsDate) {
    const Day today{2026, 12, 15};
    struct Case {
        const char* date;
        bool inEffect;
    } cases[] = {
        {"2026/12/15", true}, {"2026/12/14", true}, {"2026/12/16", false}, {"2026/11/30", true},
        {"2027/01/01", false}, {"1991/01/01", true}, {"2001/1/1", false}, {"2026/12/15 ", false},
        {"", false},          {"abcd/ef/gh", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRuleInEffect(c.date, today), c.inEffect) << c.date;

    auto rules = Rules("a,b,01-x,02-x,2026/12/16\nc,d,03-x,04-x,2026/12/15\n", today);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].oldPattern, "03-x");
}

// The renumberings start at midnight in Japan, which is 15:00 UTC the day
// before; a computer whose clock runs in UTC must not start them nine hours late.
TEST(CodeChangeRulesTest, TodayIsJapansDateAroundItsMidnight) {
    struct Case {
        const char* when;  // UTC
        std::int64_t utcSeconds;
        Day japan;
    } cases[] = {
        {"2001-12-31 14:59:59", 1009810799, {2001, 12, 31}},
        {"2001-12-31 15:00:00", 1009810800, {2002, 1, 1}},
        {"2026-12-15 23:30:00", 1797377400, {2026, 12, 16}},
        {"2024-02-28 15:00:00", 1709132400, {2024, 2, 29}},  // leap day
        {"2100-02-28 15:00:00", 4107510000, {2100, 3, 1}},   // no leap day in 2100
        {"1970-01-01 00:00:00", 0, {1970, 1, 1}},
        {"1969-12-31 14:59:59", -32401, {1969, 12, 31}},
    };
    for (const Case& c : cases) {
        const Day day = JapanDayOf(c.utcSeconds);
        EXPECT_EQ(std::tie(day.year, day.month, day.day), std::tie(c.japan.year, c.japan.month, c.japan.day)) << c.when;
    }
    // A rule dated 2002/01/01 applies from 15:00 UTC on New Year's Eve.
    const std::string list = "a,b,0886-66-xxxx,0886-67-xxxx,2002/01/01\n";
    EXPECT_TRUE(Rules(list, JapanDayOf(1009810799)).empty());
    EXPECT_EQ(Rules(list, JapanDayOf(1009810800)).size(), 1u);
}

TEST(CodeChangeRulesTest, NumbersMatchPatternsGroupByGroup) {
    struct Case {
        const char *number, *pattern;
        int groups;
        GroupMatch expected;
    } cases[] = {
        {"0886-66-1000", "0886-66-xxxx", 2, GroupMatch::Same},
        {"0886-67-1000", "0886-66-xxxx", 2, GroupMatch::Differs},
        {"0886-66-1000", "0886-XX-xxxx", 3, GroupMatch::Same},    // X and x alike
        {"(0886)66-1000", "0886-66-xxxx", 3, GroupMatch::Same},   // any non-digit separates
        {"0886-661-000", "0886-66-xxxx", 2, GroupMatch::Differs}, // group lengths differ
        {"03-3123-4567", "03-xxx-xxxx", 2, GroupMatch::Differs},  // already eight digits
        {"0886661000", "0886-66-xxxx", 2, GroupMatch::NotComparable},
        {"088666", "088666-xx", 2, GroupMatch::Same},             // six digits against a first group
        {"", "0886-66-xxxx", 1, GroupMatch::NotComparable},
        {"0886-66-1000", "0886-66-xxxx", 4, GroupMatch::NotComparable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchNumberGroups(c.number, c.pattern, c.groups), c.expected) << c.number << " " << c.pattern;
    EXPECT_EQ(SplitDigitGroups("03-1234-5678-9"), (NumberGroups{"03", "1234", "5678"}));
    EXPECT_EQ(SplitHyphenGroups("--03-x"), (NumberGroups{"03", "x"}));
}

TEST(CodeChangeRulesTest, AnOldNumberTakesTheNewCodeAndKeepsItsSubscriberDigits) {
    auto rules = Rules("高知県,高知市,0886-66-xxxx,088-666-xxxx,2004/10/01\n"
                       "x,no new x,0886-67-xxxx,088-667-0000,2004/10/01\n"
                       "東京都,23区,03-xxx-xxxx,03-3xxx-xxxx,1991/01/01\n");
    struct Case {
        const char* number;
        const char* changed;  // null: unchanged
    } cases[] = {
        {"0886-66-1000", "088-666-1000"},
        {"0886-67-1000", nullptr},  // a new pattern without x is passed over
        {"0886-68-1000", nullptr},
        {"03-123-4567", "03-3123-4567"},
        {"03-3123-4567", nullptr},  // already changed: never twice
        {"088666", "088-666"},      // the six-digit local form names the exchange only
        {"088666-", "088-666"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        auto changed = ApplyCodeChange(rules, c.number);
        EXPECT_EQ(changed.value_or("(unchanged)"), c.changed ? c.changed : "(unchanged)") << c.number;
    }
    EXPECT_FALSE(ApplyCodeChange({}, "0886-66-1000").has_value());
}

TEST(CodeChangeRulesTest, MobilePatternsComeFromTheUsersPairsThenTheBuiltInTable) {
    EXPECT_EQ(BuiltinMobilePatterns().size(), 14u);
    EXPECT_EQ(ConvertByPatternTable({}, "010-xx-xxxxx").value(), "090-1xxx-xxxx");
    EXPECT_EQ(ConvertByPatternTable({}, "050-xxx-xxxx").value(), "070-5xxx-xxxx");
    EXPECT_EQ(ConvertByPatternTable({{"010-xx-xxxxx", "090-9xxx-xxxx"}}, "010-xx-xxxxx").value(), "090-9xxx-xxxx");
    EXPECT_FALSE(ConvertByPatternTable({}, "010-XX-XXXXX").has_value());  // compared byte for byte
    EXPECT_FALSE(ConvertByPatternTable({}, "").has_value());
}

TEST(CodeChangeRulesTest, TheShippedListChangesTokyoAndOsakaNumbers) {
    std::ifstream file(pctest::PathFromEnvironment("PC_PHONE_CODE_CHANGES"), std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    auto rules = Rules(text.str(), Day{2026, 12, 15});
    EXPECT_EQ(rules.size(), 2u);
    EXPECT_EQ(ApplyCodeChange(rules, "03-501-1234").value_or(""), "03-3501-1234");
    EXPECT_EQ(ApplyCodeChange(rules, "06-941-0351").value_or(""), "06-6941-0351");
    EXPECT_FALSE(ApplyCodeChange(rules, "06-6941-0351").has_value());
    EXPECT_FALSE(ApplyCodeChange(rules, "011-231-4111").has_value());
    // Before Osaka's change only Tokyo's applied.
    EXPECT_EQ(Rules(text.str(), Day{2001, 12, 31}).size(), 1u);
}

}  // namespace
