#pragma once
// The level title every screen shows, a language's prefix and the level's name: "关卡 12",
// "Level 12", "مستوى 12"; the level ladder pads one-digit levels ("Level 07").
#include <string>
#include <string_view>

#include "language/localization.h"

namespace qv {

/// "关卡 ", "Level " or "مستوى "; null for a value outside the three languages (the title stays).
const char* LevelTitlePrefix(Language l);
/// The ladder's title of level `n` named `name`: the prefix, a "0" for levels 1..9, then the name.
/// Empty for a value outside the three languages.
std::string LevelTitle(Language l, int n, std::string_view name);

}  // namespace qv
