/*
 * Converts between calendar dates and seconds since 0001-01-01, and tells the time from the system
 * or from a clock that was set. One shared state holds the set instant in UTC seconds, its zone
 * offset and whether it runs on. Clock reads go through UnixSecondsPrecise, and Now adds the zone
 * and splits the result into a date. Moving a set clock changes only the stored instant.
 */
#include "platform/device/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qv {

namespace {
// Days from 0001-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil-days algorithm,
// shifted from the 1970 epoch).
constexpr int64_t kDaysTo1970 = 719162;

// Counts years from 1 March, so a leap day falls at the end of the year and month lengths follow
// one formula. Eras are 400 years of 146097 days. For 0001-01-01, y becomes 0, doy is 306 and doe
// is 306, and 306 - 719468 + 719162 gives day 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + kDaysTo1970;
}

// The inverse of DaysFromCivil. Day 0 becomes 306 after the shift, so yoe is 0, mp is 10 and d is
// 1; m is then 1, and the year goes up by one because January belongs to the March year before it.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468 - kDaysTo1970;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The last term matters on the final day of an era: for doe 146096 it keeps yoe at 399 instead
    // of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

bool DaysInRange(int y, int m, int d) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

struct Fixed {
    bool on = false;
    bool runs = false;  // started: runs on from `since`
    double unix = 0;
    int offset = 0;
    std::chrono::steady_clock::time_point since;
};
Fixed& F() {
    static Fixed f;
    return f;
}

constexpr int64_t kUnixEpochSeconds = kDaysTo1970 * 86400;
}  // namespace

int64_t DateTime::TotalSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(int64_t s) {
    // Rounds down, so that the remainder is never negative: -1 second is day -1 with 86399 seconds
    // left, or 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rem = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

int DateTime::DayOfWeek() const {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<int>((days % 7 + 1) % 7);  // 0001-01-01 was a Monday
}

std::string DateTime::ToText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
    if (text.size() != 19) return false;
    // sscanf needs a terminating NUL, which a string_view does not promise.
    std::string s(text);
    DateTime t;
    char a, b, c, d, e;
    int n = std::sscanf(s.c_str(), "%4d%c%2d%c%2d%c%2d%c%2d%c%2d", &t.year, &a, &t.month, &b, &t.day, &c, &t.hour,
                        &d, &t.minute, &e, &t.second);
    if (n != 11 || a != '-' || b != '-' || c != ' ' || d != ':' || e != ':') return false;
    if (!DaysInRange(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59)
        return false;
    // Written only once every check has passed, so a failed parse leaves the caller's value alone.
    out = t;
    return true;
}

namespace {
// The machine's offset from UTC now, in seconds east.
int SystemUtcOffset() {
    std::time_t tt = std::time(nullptr);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return static_cast<int>(tm.tm_gmtoff);
}
}  // namespace

double Clock::UnixSecondsPrecise() {
    // A running clock adds steady time to the stored instant, so a change of the system's time
    // does not disturb it.
    if (F().on && F().runs)
        return F().unix + std::chrono::duration<double>(std::chrono::steady_clock::now() - F().since).count();
    if (F().on) return F().unix;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::UnixSeconds() {
    double u = UnixSecondsPrecise();
    return static_cast<int64_t>(u >= 0 ? u : u - 1);
}

DateTime Clock::Now() {
    const int64_t u = UnixSeconds();
    // A set clock uses its one stored offset whatever the date, while localtime_r below applies
    // the zone's rules for that instant.
    if (F().on) return DateTime::FromTotalSeconds(u + F().offset + kUnixEpochSeconds);
    std::time_t tt = static_cast<std::time_t>(u);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::Fix(int64_t unixSeconds, int utcOffsetSeconds) {
    F().on = true;
    F().unix = static_cast<double>(unixSeconds);
    F().offset = utcOffsetSeconds;
}

void Clock::Fix(const DateTime& local) {
    int offset = F().on ? F().offset : 0;
    // Now adds the offset back, so the instant is stored without it: 01:00:00 on 1970-01-01 with
    // an offset of 3600 is stored as 0.
    Fix(local.TotalSeconds() - kUnixEpochSeconds - offset, offset);
}

void Clock::Start(const DateTime& local) {
    const int offset = SystemUtcOffset();
    Fix(local.TotalSeconds() - kUnixEpochSeconds - offset, offset);
    F().runs = true;
    F().since = std::chrono::steady_clock::now();
}

void Clock::Advance(double seconds) {
    if (F().on) F().unix += seconds;
}

void Clock::Jump(double seconds) {
    if (!F().on) {
        // The zone stays the machine's; only the instant moves.
        const double now = UnixSecondsPrecise();
        // The instant is read before this assignment, while reads still come from the system
        // clock. A jump of -60 then leaves a clock that runs a minute behind.
        F() = Fixed{true, true, now, SystemUtcOffset(), std::chrono::steady_clock::now()};
    }
    F().unix += seconds;
}

void Clock::Unfix() { F() = Fixed{}; }
bool Clock::isFixed() { return F().on; }

}  // namespace qv
