#pragma once
// The search panel's date ranges: the choices of its date combo turned into
// the first and last day searched, counted from today.
#include "misc/core/Calendar.h"

namespace filer {

enum DateRangeChoice : int {
    kDateRangeNone = 0,     // しない
    kDateRangeEntered,      // 日時指定
    kDateRangeLastWeek,     // 先週中
    kDateRangeThisWeek,     // 今週中
    kDateRangeLastMonth,    // 先月中
    kDateRangeThisMonth,    // 今月中
    kDateRangeLastYear,     // 昨年中
    kDateRangeThisYear,     // 今年中
    kDateRangeWeekToDate,   // 一週間以内
    kDateRangeMonthToDate,  // 一月以内
    kDateRangeYearToDate,   // 一年以内
    kDateRangeCount
};

struct DateRange {
    qn::misc::CalendarDate from;
    qn::misc::CalendarDate to;
};

// 0 (Sunday) to 6 (Saturday).
int DayOfWeek(const qn::misc::CalendarDate& date);
// The range of a choice; the entered and unknown choices give today to today.
DateRange RangeOf(int choice, const qn::misc::CalendarDate& today);

}  // namespace filer
