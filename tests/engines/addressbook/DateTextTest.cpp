// Date texts as users type them, their rendering and ages.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "addressbook/core/DateText.h"
#include "misc/core/Cp932.h"

using namespace qn::adl;
using qn::misc::Utf8ToUtf16;

namespace {

// Tables of date texts go through ParseDateText and ReadDateText, and fixed dates through
// FormatDate and AgeOn; each result is compared with one written by hand. Table texts are UTF-8
// and are converted to UTF-16 just before the call. The parsers are given this fixed day instead
// of the clock's, so a two-digit year reads the same whenever the tests run: with 2026 as the
// current year, 75 becomes 1975 and 20 becomes 2020.
const Date kToday{2026, 12, 14};

struct DateCase {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // there and hold just letters, digits and underscores.
    const char* label;
    const char* text;
    bool readable;
    // Compared for readable texts alone; refused rows leave it empty.
    Date expected;
};

// Found by googletest through the parameter's type; without it a failure would print the struct's
// raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.label; }

class ParseDate : public testing::TestWithParam<DateCase> {};

TEST_P(ParseDate, ReadsOrRefuses)
{
    const DateCase& c = GetParam();
    // A start value that no row expects, so a refusal that wrote into the output shows up.
    Date out{1, 1, 1};
    EXPECT_EQ(ParseDateText(Utf8ToUtf16(c.text), kToday, out), c.readable);
    if (c.readable)
        EXPECT_EQ(out, c.expected);
    else
        EXPECT_EQ(out, (Date{1, 1, 1})) << "a refused text leaves the output alone";
}

// Era years count from 1: Heisei 7 is 1988 + 7 = 1995, and Showa 50 is 1925 + 50 = 1975. 1900 is
// divisible by 100 but not by 400 and has no 29 February, while 2000 has one. The last day of
// Showa and the first of Heisei both fall in 1989, one day apart.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDate,
    testing::Values(
        DateCase{"slashes", "1975/4/3", true, {1975, 4, 3}},
        DateCase{"dashes_padded", "1975-04-03", true, {1975, 4, 3}},
        DateCase{"dots", "1975.4.3", true, {1975, 4, 3}},
        DateCase{"eight_digits", "19750403", true, {1975, 4, 3}},
        DateCase{"kanji", "1975年4月3日", true, {1975, 4, 3}},
        DateCase{"fullwidth_digits", "１９７５／０４／０３", true, {1975, 4, 3}},
        DateCase{"blanks_around", "　1975/4/3 ", true, {1975, 4, 3}},
        DateCase{"heisei", "平成元年1月8日", true, {1989, 1, 8}},
        DateCase{"showa_last_day", "昭和64年1月7日", true, {1989, 1, 7}},
        DateCase{"reiwa_gannen", "令和元年5月1日", true, {2019, 5, 1}},
        DateCase{"reiwa_fullwidth", "令和８年１２月１４日", true, {2026, 12, 14}},
        DateCase{"reiwa_letter", "R8/12/14", true, {2026, 12, 14}},
        DateCase{"heisei_letter_dots", "H7.1.17", true, {1995, 1, 17}},
        DateCase{"showa_lower_letter", "s50/4/3", true, {1975, 4, 3}},
        DateCase{"meiji", "明治45年7月29日", true, {1912, 7, 29}},
        DateCase{"leap_day", "2024年2月29日", true, {2024, 2, 29}},
        DateCase{"leap_day_2000", "2000/2/29", true, {2000, 2, 29}},
        DateCase{"two_digit_past", "75/4/3", true, {1975, 4, 3}},
        DateCase{"two_digit_recent", "20/4/3", true, {2020, 4, 3}},
        DateCase{"no_leap_day", "2025年2月29日", false, {}},
        DateCase{"no_leap_1900", "1900/2/29", false, {}},
        DateCase{"month_13", "2020/13/1", false, {}},
        DateCase{"april_31", "2020/4/31", false, {}},
        DateCase{"reiwa_before_start", "令和元年4月30日", false, {}},
        DateCase{"mixed_separators", "2020/4-3", false, {}},
        DateCase{"three_digit_year", "202/4/3", false, {}},
        DateCase{"words", "そのうち", false, {}},
        DateCase{"empty", "", false, {}},
        DateCase{"only_two_parts", "2020/4", false, {}}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.label); });

// Era dates must lie inside their era; a refusal names the era the day
// belongs to, and every refusal has a code of its own.
struct EraCase {
    // Shown through PrintTo. This suite has no name generator, so its tests are named by position
    // and labels may repeat.
    const char* label;
    const char* text;
    uint32_t code;  // 0: read as expected
    Date expected;
};

void PrintTo(const EraCase& c, std::ostream* os) { *os << c.label; }

class EraLimits : public testing::TestWithParam<EraCase> {};

// Uses ReadDateText, which answers with a code where ParseDateText answers yes or no. The output
// is compared for code 0 alone.
TEST_P(EraLimits, RefusesDaysOutsideTheEra)
{
    const EraCase& c = GetParam();
    Date out;
    EXPECT_EQ(ReadDateText(Utf8ToUtf16(c.text), kToday, out), c.code);
    if (c.code == 0) {
        EXPECT_EQ(out, c.expected);
    }
}

// These rely on the era codes following kErrDateInMeiji in the order of the eras; a code inserted
// between them would shift the expected values.
constexpr uint32_t kInTaisho = kErrDateInMeiji + 1;
constexpr uint32_t kInShowa = kErrDateInMeiji + 2;
constexpr uint32_t kInHeisei = kErrDateInMeiji + 3;

// A year past an era's end is counted on to find the day's real era: S99 is 1925 + 99 = 2024,
// which is Reiwa, while S70 is 1995, which is Heisei. Reiwa has no end, so year 20 reads as 2038
// although that lies after kToday. Year 0 is unreadable, as eras begin at 1; a day missing from
// the calendar has a separate code.
INSTANTIATE_TEST_SUITE_P(
    Texts, EraLimits,
    testing::Values(
        EraCase{"showa_last_day", "昭和64年1月7日", 0, {1989, 1, 7}},
        EraCase{"showa_past_end", "昭和64年1月8日", kInHeisei, {}},
        EraCase{"heisei_last_day", "平成31年4月30日", 0, {2019, 4, 30}},
        EraCase{"heisei_past_end", "平成31年5月1日", kErrDateInReiwa, {}},
        EraCase{"heisei_far_past_end", "平成40年1月1日", kErrDateInReiwa, {}},
        EraCase{"showa_letter_far_past", "S99.1.1", kErrDateInReiwa, {}},
        EraCase{"showa_letter_into_heisei", "S70/1/1", kInHeisei, {}},
        EraCase{"taisho_last_day", "大正15年12月24日", 0, {1926, 12, 24}},
        EraCase{"taisho_past_end", "大正15年12月25日", kInShowa, {}},
        EraCase{"meiji_past_end", "M45.7.30", kInTaisho, {}},
        EraCase{"reiwa_before_start", "令和元年4月30日", kInHeisei, {}},
        EraCase{"heisei_before_start", "平成元年1月7日", kInShowa, {}},
        EraCase{"meiji_before_start", "明治元年1月1日", kErrDateBeforeEras, {}},
        EraCase{"reiwa_open_ended", "令和20年1月1日", 0, {2038, 1, 1}},
        EraCase{"era_day_missing", "平成2年2月30日", kErrDateNotExist, {}},
        EraCase{"western_day_missing", "2025/2/29", kErrDateNotExist, {}},
        EraCase{"era_year_zero", "平成0年1月1日", kErrDateUnreadable, {}},
        EraCase{"words", "そのうち", kErrDateUnreadable, {}},
        EraCase{"empty", "", kErrDateUnreadable, {}}));

// Years are padded to four digits, and an empty date renders as an empty text, not as zeros.
TEST(DateText, RendersWithTwoDigitMonthAndDay)
{
    EXPECT_EQ(FormatDate({2026, 1, 5}), u"2026/01/05");
    EXPECT_EQ(FormatDate({987, 12, 31}), u"0987/12/31");
    EXPECT_EQ(FormatDate({}), u"");
}

struct AgeCase {
    const char* label;
    Date birth;
    Date today;
    // -1 stands for no age: the birth lies after today or is not a real date.
    int age;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.label; }

class Age : public testing::TestWithParam<AgeCase> {};

TEST_P(Age, CountsCompletedYears)
{
    EXPECT_EQ(AgeOn(GetParam().birth, GetParam().today), GetParam().age);
}

// The year difference drops by one until the birthday is reached: 2026 - 1980 = 46, but 45 on 14
// June for a birth on 15 June. Someone born on 29 February completes the year on 1 March in a
// common year, and on the day itself in a leap year.
INSTANTIATE_TEST_SUITE_P(
    Birthdays, Age,
    testing::Values(AgeCase{"day_before", {1980, 6, 15}, {2026, 6, 14}, 45},
                    AgeCase{"on_the_day", {1980, 6, 15}, {2026, 6, 15}, 46},
                    AgeCase{"day_after", {1980, 6, 15}, {2026, 6, 16}, 46},
                    AgeCase{"born_today", {2026, 12, 14}, {2026, 12, 14}, 0},
                    AgeCase{"leap_birthday_common_feb28", {2000, 2, 29}, {2026, 2, 28}, 25},
                    AgeCase{"leap_birthday_common_mar1", {2000, 2, 29}, {2026, 3, 1}, 26},
                    AgeCase{"leap_birthday_leap_year", {2000, 2, 29}, {2028, 2, 29}, 28},
                    AgeCase{"future", {2027, 1, 1}, {2026, 12, 14}, -1},
                    AgeCase{"invalid", {2026, 2, 30}, {2026, 12, 14}, -1}),
    [](const testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.label); });

}  // namespace
