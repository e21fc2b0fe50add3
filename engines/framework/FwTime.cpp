/*
 * Converts between seconds since 1970 in UTC, Windows file times and local calendar fields. Local
 * input is turned to UTC, then to a file time, then to seconds; output takes the same path
 * backwards. The getters and GetLocalTm all go through GetAsSystemTime, so they share one time
 * zone and one lower limit, the year 1601.
 */
#include "framework/FwTime.h"

#include "framework/FwException.h"

namespace {

constexpr LONGLONG kEpochDifference = 11644473600LL;  // 1601-01-01 to 1970-01-01, seconds
// A FILETIME counts steps of 100 nanoseconds.
constexpr LONGLONG kTicksPerSecond = 10000000LL;

// The time zone is read once: each conversion with no zone given reads it
// from the registry again, and a start converts a few dozen times. Null
// when it cannot be read (the system's own zone is then asked each time).
const TIME_ZONE_INFORMATION* Zone() {
    static TIME_ZONE_INFORMATION zone{};
    static const bool known = ::GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
    return known ? &zone : nullptr;
}

}  // namespace

CFwTime::CFwTime(int year, int month, int day, int hour, int minute, int second) : m_time(0) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(year);
    local.wMonth = static_cast<WORD>(month);
    local.wDay = static_cast<WORD>(day);
    local.wHour = static_cast<WORD>(hour);
    local.wMinute = static_cast<WORD>(minute);
    local.wSecond = static_cast<WORD>(second);
    *this = CFwTime(local);
}

CFwTime::CFwTime(const FILETIME& utc) noexcept {
    ULARGE_INTEGER ticks;
    ticks.LowPart = utc.dwLowDateTime;
    ticks.HighPart = utc.dwHighDateTime;
    // The division drops fractions of a second. For 1970-01-01, 116444736000000000 ticks become
    // 11644473600 seconds, and the subtraction leaves 0.
    m_time = static_cast<LONGLONG>(ticks.QuadPart / kTicksPerSecond) - kEpochDifference;
}

CFwTime::CFwTime(const SYSTEMTIME& local) : m_time(0) {
    SYSTEMTIME utc;
    FILETIME file;
    // A null zone makes the system use its current one. Impossible dates, such as month 13, fail
    // here and end in the exception.
    if (!::TzSpecificLocalTimeToSystemTime(Zone(), &local, &utc) || !::SystemTimeToFileTime(&utc, &file)) {
        FwThrowNotSupportedException();  // not a date
    }
    *this = CFwTime(file);
}

CFwTime CFwTime::GetCurrentTime() noexcept {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return CFwTime(now);
}

FILETIME CFwTime::ToFileTime() const noexcept {
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(m_time + kEpochDifference) * kTicksPerSecond;
    FILETIME file;
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    return file;
}

BOOL CFwTime::GetAsSystemTime(SYSTEMTIME& local) const {
    // Anything earlier than 1601 would turn into a huge unsigned tick count in ToFileTime.
    if (m_time < -kEpochDifference) {
        return FALSE;
    }
    FILETIME file = ToFileTime();
    SYSTEMTIME utc;
    return ::FileTimeToSystemTime(&file, &utc) && ::SystemTimeToTzSpecificLocalTime(Zone(), &utc, &local);
}

BOOL CFwTime::GetLocalTm(struct tm* out) const {
    SYSTEMTIME local;
    if (!out || !GetAsSystemTime(local)) {
        return FALSE;
    }
    static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    *out = tm{};
    out->tm_year = local.wYear - 1900;
    out->tm_mon = local.wMonth - 1;
    out->tm_mday = local.wDay;
    out->tm_hour = local.wHour;
    out->tm_min = local.wMinute;
    out->tm_sec = local.wSecond;
    out->tm_wday = local.wDayOfWeek;
    bool leap = (local.wYear % 4 == 0 && local.wYear % 100 != 0) || local.wYear % 400 == 0;
    // Zero-based day of the year; the leap day counts from March on. For 1 March 2024 this is 59 +
    // 1 - 1 + 1 = 60.
    out->tm_yday = kDaysBefore[local.wMonth - 1] + local.wDay - 1 + ((leap && local.wMonth > 2) ? 1 : 0);
    // Negative means that it is not known whether daylight saving applies.
    out->tm_isdst = -1;
    return TRUE;
}

namespace {

// A time before 1601 leaves the structure zeroed, so the getters then give 0, and GetDayOfWeek
// gives 1.
SYSTEMTIME LocalOf(const CFwTime& time) {
    SYSTEMTIME local{};
    time.GetAsSystemTime(local);
    return local;
}

}  // namespace

int CFwTime::GetYear() const { return LocalOf(*this).wYear; }
int CFwTime::GetMonth() const { return LocalOf(*this).wMonth; }
int CFwTime::GetDay() const { return LocalOf(*this).wDay; }
int CFwTime::GetHour() const { return LocalOf(*this).wHour; }
int CFwTime::GetMinute() const { return LocalOf(*this).wMinute; }
int CFwTime::GetSecond() const { return LocalOf(*this).wSecond; }
int CFwTime::GetDayOfWeek() const { return LocalOf(*this).wDayOfWeek + 1; }
