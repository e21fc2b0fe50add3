// Dates moved by days, months and years, across month and year ends.
#include <gtest/gtest.h>

#include "misc/core/Calendar.h"

using qn::misc::CalendarDate;

TEST(Calendar, DaysInMonth)
{
    // The years cover each leap rule: 1900 divides by 100 but not by 400, so February keeps 28
    // days, while 2000 divides by 400 and gets 29. 2024 and 2027 are a plain leap year and a plain
    // common year.
    const struct {
        int year, month, days;
    } cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2027, 2, 28}, {2027, 4, 30}, {2027, 12, 31}, {2027, 1, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(qn::misc::DaysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(Calendar, AddToDate)
{
    // The 400-day row crosses a leap day: 366 days lead from 2027/3/10 to 2028/3/10, and of the 34
    // left, 21 reach March 31 and 13 reach April 13.
    const struct {
        CalendarDate from;
        int years, months, days;
        CalendarDate to;
    } cases[] = {
        {{2024, 1, 31}, 0, 0, 1, {2024, 2, 1}},
        {{2024, 3, 1}, 0, 0, -1, {2024, 2, 29}},
        {{2026, 12, 31}, 0, 0, 1, {2027, 1, 1}},     // 年賀状の日付: year end
        {{2027, 1, 1}, 0, 0, -1, {2026, 12, 31}},
        {{2027, 1, 15}, 0, 12, 0, {2028, 1, 15}},
        {{2027, 1, 15}, 0, 11, 0, {2027, 12, 15}},
        {{2027, 1, 15}, 0, -1, 0, {2026, 12, 15}},
        {{2027, 1, 15}, 0, -13, 0, {2025, 12, 15}},
        {{2027, 6, 15}, 0, 18, 0, {2028, 12, 15}},
        {{2024, 2, 29}, 1, 0, 0, {2025, 2, 29}},     // the day is the caller's to check
        {{2027, 3, 10}, 0, 0, 400, {2028, 4, 13}},
    };
    for (const auto& c : cases) {
        // AddToDate changes its argument in place, so it gets a copy and the row keeps its start
        // date for the failure messages.
        CalendarDate d = c.from;
        qn::misc::AddToDate(d, c.years, c.months, c.days);
        EXPECT_EQ(d.year, c.to.year) << c.from.year << "/" << c.from.month << "/" << c.from.day;
        EXPECT_EQ(d.month, c.to.month) << c.from.year << "/" << c.from.month << "/" << c.from.day;
        EXPECT_EQ(d.day, c.to.day) << c.from.year << "/" << c.from.month << "/" << c.from.day;
    }
}
