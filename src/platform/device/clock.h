#pragma once
// Local date and time, 64-bit time, and a clock that tests, scripts and bug reports can set: fixed
// (it holds until moved) or started at a chosen moment (it then runs on with the machine's clock).
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

/// A local calendar date and time of day, to the second, from year 1 to 9999.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    /// The earliest representable moment, 0001-01-01 00:00:00.
    static DateTime MinValue() { return {}; }
    /// Seconds since 0001-01-01 00:00:00 of the same calendar.
    int64_t TotalSeconds() const;
    static DateTime FromTotalSeconds(int64_t seconds);
    /// 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
    bool SameDay(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    /// "YYYY-MM-DD HH:MM:SS".
    std::string ToText() const;
    /// Reads ToText's form back; false (out unchanged) for anything else.
    static bool Parse(std::string_view text, DateTime& out);
    DateTime AddSeconds(int64_t s) const { return FromTotalSeconds(TotalSeconds() + s); }
    bool operator==(const DateTime&) const = default;
};

/// Seconds from a to b (negative when b is earlier).
inline int64_t SecondsBetween(const DateTime& a, const DateTime& b) { return b.TotalSeconds() - a.TotalSeconds(); }

class Clock {
public:
    /// Local date and time now.
    static DateTime Now();
    /// Seconds since 1970-01-01 UTC (independent of the time zone).
    static int64_t UnixSeconds();
    static double UnixSecondsPrecise();
    /// Freezes the clock at a moment (UTC seconds) seen in a zone `utcOffsetSeconds` east of UTC.
    static void Fix(int64_t unixSeconds, int utcOffsetSeconds = 0);
    /// Freezes the clock at a local date and time (the zone offset stays as given to Fix, else 0).
    static void Fix(const DateTime& local);
    /// Starts the clock at a local date and time in the machine's zone; it then runs on in real time.
    static void Start(const DateTime& local);
    /// Moves a fixed clock on.
    static void Advance(double seconds);
    /// Moves the clock by `seconds` (negative: back); a system clock becomes a running one first.
    static void Jump(double seconds);
    /// Back to the system clock.
    static void Unfix();
    /// True while the clock is fixed or started (not the system clock).
    static bool isFixed();
};

}  // namespace qv
