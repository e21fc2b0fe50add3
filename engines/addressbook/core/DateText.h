#pragma once
// Date texts as users type them (western and Japanese era forms, half- or
// full-width digits), their "YYYY/MM/DD" rendering and ages.
#include <string>
#include <string_view>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

bool IsLeapYear(int year);
// True for a real Gregorian date of years 1..9999.
bool IsValidDate(const Date& date);

// Reads a date text. today decides the century of two-digit years (19YY when
// YY is above today's two-digit year, else 20YY). False when the text is no
// date or the date does not exist.
bool ParseDateText(std::u16string_view text, const Date& today, Date& out);

// "YYYY/MM/DD"; empty for an empty date.
std::u16string FormatDate(const Date& date);

// Completed years from birth to today; -1 for an invalid or future date.
int AgeOn(const Date& birth, const Date& today);

}  // namespace qn::adl
