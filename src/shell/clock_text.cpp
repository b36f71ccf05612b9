#include "shell/clock_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qv {

std::string ClockText(double seconds) {
    // Truncated to whole seconds; a time past the 32-bit range stops there instead of wrapping.
    const double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0;
    const int64_t s = whole <= 0 ? 0 : whole >= 2147483647.0 ? 2147483647 : static_cast<int64_t>(whole);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

std::string DecimalText(float value) {
    char buf[64];
    // 64 characters hold every float written out in full.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

}  // namespace qv
