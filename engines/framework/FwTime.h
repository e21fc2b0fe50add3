#pragma once
// The framework's time value: signed seconds since 1970-01-01 UTC (0 = none).
#include <ctime>
#include <windows.h>

// The Win32 macro of the same name would turn CFwTime::GetCurrentTime into GetTickCount.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CFwTime {
public:
    CFwTime() noexcept : m_time(0) {}
    explicit CFwTime(LONGLONG seconds) noexcept : m_time(seconds) {}
    // Local date and time; month 1-12, day 1-31.
    CFwTime(int year, int month, int day, int hour, int minute, int second);
    explicit CFwTime(const FILETIME& utc) noexcept;
    explicit CFwTime(const SYSTEMTIME& local);

    static CFwTime GetCurrentTime() noexcept;

    LONGLONG GetTime() const noexcept { return m_time; }
    FILETIME ToFileTime() const noexcept;  // UTC

    // Local broken-down time (tm_year since 1900, tm_mon 0-11). FALSE when the
    // value cannot be represented.
    BOOL GetLocalTm(struct tm* out) const;
    BOOL GetAsSystemTime(SYSTEMTIME& local) const;
    int GetYear() const;
    int GetMonth() const;       // 1-12
    int GetDay() const;         // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;   // 1 = Sunday

    bool operator==(const CFwTime& o) const noexcept { return m_time == o.m_time; }
    bool operator!=(const CFwTime& o) const noexcept { return m_time != o.m_time; }
    bool operator<(const CFwTime& o) const noexcept { return m_time < o.m_time; }
    bool operator>(const CFwTime& o) const noexcept { return m_time > o.m_time; }
    bool operator<=(const CFwTime& o) const noexcept { return m_time <= o.m_time; }
    bool operator>=(const CFwTime& o) const noexcept { return m_time >= o.m_time; }
    LONGLONG operator-(const CFwTime& o) const noexcept { return m_time - o.m_time; }  // seconds

private:
    LONGLONG m_time;
};
