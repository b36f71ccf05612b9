#pragma once
// A level's scene name is its number in decimal, 1..35, and nothing else: the one reading of it, and
// the one gate through which a stored level name becomes a scene name.
#include <string>
#include <string_view>

#include "scenes/build_index.h"

namespace qv {

/// The level number written in `name` (decimal, 1..35), or 0 when it is not one.
int LevelNumberOf(std::string_view name);
/// The value of a text of decimal digits only (held below about 10^10), or -1 for anything else.
long DecimalValue(std::string_view text);
/// `name` when it is a level number 1..35, else "1" with one log line naming `where`.
std::string CheckedLevelName(std::string_view name, const char* where);

}  // namespace qv
