/*
 * Moves a date by stepping its day count through month lengths, which follow the leap-year rule,
 * and then shifting months and years by arithmetic.
 */
#include "misc/core/Calendar.h"

namespace qn::misc {

bool IsLeapYearOf(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    switch (month) {
    case 2:
        return IsLeapYearOf(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

void AddToDate(CalendarDate& date, int years, int months, int days)
{
    int year = date.year;
    int month = date.month;
    int day = date.day + days;
    // The month and year step back before the length is read: 1 March 2024 less one day gives 0,
    // then February's 29.
    while (day <= 0) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += DaysInMonth(year, month);
    }
    while (day > DaysInMonth(year, month)) {
        day -= DaysInMonth(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    month += months;
    // Whole years out of the month: 13 is January of the next year, 0 December of the one before.
    int carry = (month - 1) / 12;
    // Division truncates toward zero, so months below 1 need their own formula: -12 gives carry -2
    // and month 12.
    if (month < 1)
        carry = -((12 - month) / 12);
    month -= carry * 12;
    date = {year + carry + years, month, day};
}

}  // namespace qn::misc
