#pragma once
// Date texts as users type them (western and Japanese era forms, half- or
// full-width digits), their "YYYY/MM/DD" rendering and ages.
#include <cstdint>
#include <string>
#include <string_view>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

// Why a date text was refused (left for ADL_GetLastError).
inline constexpr uint32_t kErrDateUnreadable = 0x01011510;  // no date form
inline constexpr uint32_t kErrDateNotExist = 0x01011511;    // 2月30日, 2025/2/29
inline constexpr uint32_t kErrDateBeforeEras = 0x01011512;  // an era date before 明治
// An era date outside its era: the code names the era the day belongs to,
// kErrDateInMeiji + the era's index (明治 0, 大正 1, 昭和 2, 平成 3, 令和 4).
inline constexpr uint32_t kErrDateInMeiji = 0x01011513;
inline constexpr uint32_t kErrDateInReiwa = kErrDateInMeiji + 4;

// True for a real Gregorian date of years 1..9999.
bool IsValidDate(const Date& date);

// Reads a date text. today decides the century of two-digit years (19YY when
// YY is above today's two-digit year, else 20YY). 0, or one of the codes above
// when the text is no date, the date does not exist or an era date lies
// outside its era (平成31年5月1日 is 令和元年5月1日).
uint32_t ReadDateText(std::u16string_view text, const Date& today, Date& out);
inline bool ParseDateText(std::u16string_view text, const Date& today, Date& out)
{
    return ReadDateText(text, today, out) == 0;
}

// "YYYY/MM/DD"; empty for an empty date.
std::u16string FormatDate(const Date& date);

// Completed years from birth to today; -1 for an invalid or future date.
int AgeOn(const Date& birth, const Date& today);

}  // namespace qn::adl
