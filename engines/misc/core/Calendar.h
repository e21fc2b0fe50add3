#pragma once
// Calendar arithmetic on plain year, month and day numbers (Gregorian).
#include <cstdint>

namespace qn::misc {

struct CalendarDate {
    int year = 0;
    int month = 1;  // 1-12
    int day = 1;
};

bool IsLeapYearOf(int year);
int DaysInMonth(int year, int month);
// Adds days first (carrying into months), then months (carrying into years),
// then years; any of them may be negative. A day past the end of the month
// that the month step lands on is kept as it is, as the caller gave it.
void AddToDate(CalendarDate& date, int years, int months, int days);

}  // namespace qn::misc
