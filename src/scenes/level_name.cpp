/*
 * Reads a level name as digits, checks the number against the level range, and prints it afresh at
 * the gate, so "07" leaves as "7".
 */
#include "scenes/level_name.h"

#include "platform/core/log.h"
#include "platform/core/quote.h"

namespace qv {

int LevelNumberOf(std::string_view name) {
    const long n = DecimalValue(name);
    return n >= 1 && n <= kLevelCount ? static_cast<int>(n) : 0;
}

long DecimalValue(std::string_view text) {
    if (text.empty()) return -1;
    // Once past a billion the value stops growing, which keeps long digit strings from
    // overflowing, but later characters are still checked.
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // Past a billion the exact value no longer matters to anyone asking.
        n = n > 1000000000 ? n : n * 10 + (c - '0');
    }
    return n;
}

std::string CheckedLevelName(std::string_view name, const char* where) {
    if (const int n = LevelNumberOf(name)) return std::to_string(n);
    QV_LOG_WARN("%s: level name %s is not a level from 1 to %d; using level 1", where, Quote(name).c_str(),
                kLevelCount);
    return "1";
}

}  // namespace qv
