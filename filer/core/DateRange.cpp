#include "filer/core/DateRange.h"

#include <algorithm>

namespace filer {

using qn::misc::CalendarDate;

namespace {

CalendarDate Moved(CalendarDate date, int years, int months, int days)
{
    qn::misc::AddToDate(date, years, months, days);
    // 31 March less a month is the last day of February, not 3 March.
    date.day = std::min(date.day, qn::misc::DaysInMonth(date.year, date.month));
    return date;
}

CalendarDate MonthEnd(CalendarDate date)
{
    date.day = qn::misc::DaysInMonth(date.year, date.month);
    return date;
}

}  // namespace

int DayOfWeek(const CalendarDate& date)
{
    // Sakamoto's rule.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int year = date.month < 3 ? date.year - 1 : date.year;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[date.month - 1] + date.day) % 7;
}

DateRange RangeOf(int choice, const CalendarDate& today)
{
    const CalendarDate sunday = Moved(today, 0, 0, -DayOfWeek(today));
    const CalendarDate monthStart{today.year, today.month, 1};
    switch (choice) {
    case kDateRangeLastWeek:
        return {Moved(sunday, 0, 0, -7), Moved(sunday, 0, 0, -1)};
    case kDateRangeThisWeek:
        return {sunday, Moved(sunday, 0, 0, 6)};
    case kDateRangeLastMonth: {
        const CalendarDate start = Moved(monthStart, 0, -1, 0);
        return {start, MonthEnd(start)};
    }
    case kDateRangeThisMonth:
        return {monthStart, MonthEnd(monthStart)};
    case kDateRangeLastYear:
        return {{today.year - 1, 1, 1}, {today.year - 1, 12, 31}};
    case kDateRangeThisYear:
        return {{today.year, 1, 1}, {today.year, 12, 31}};
    case kDateRangeWeekToDate:
        return {Moved(today, 0, 0, -7), today};
    case kDateRangeMonthToDate:
        return {Moved(today, 0, -1, 0), today};
    case kDateRangeYearToDate:
        return {Moved(today, -1, 0, 0), today};
    default:
        return {today, today};
    }
}

}  // namespace filer
