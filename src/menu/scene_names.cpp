/*
 * Turns a scene name into a level number, and a name that is not a level into level 1 with a
 * warning.
 */
#include "menu/scene_names.h"

#include "platform/core/log.h"

namespace qv {

// Takes two digits at most; "01" gives 1, while "0" and "1a" give 0, meaning no level.
int LevelNumberOf(std::string_view name) {
    if (name.empty() || name.size() > 2) return 0;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= kLevelCount ? n : 0;
}

std::string CheckedLevelName(std::string_view name, const char* where) {
    if (const int n = LevelNumberOf(name)) return std::to_string(n);
    QV_LOG_WARN("%s: level name \"%.*s\" is not a level from 1 to %d; using level 1", where,
                static_cast<int>(name.size()), name.data(), kLevelCount);
    return "1";
}

}  // namespace qv
