/*
 * Joins a language's prefix to the level's name; the digits shown come from the name, while `n`
 * only decides the padding zero.
 */
#include "language/level_title.h"

namespace qv {

const char* LevelTitlePrefix(Language l) {
    switch (l) {
        case Language::CN: return "关卡 ";
        case Language::EN: return "Level ";
        case Language::AR: return "مستوى ";
    }
    return nullptr;
}

std::string LevelTitle(Language l, int n, std::string_view name) {
    const char* prefix = LevelTitlePrefix(l);
    if (!prefix) return {};
    std::string title = prefix;
    if (n >= 1 && n <= 9) title += '0';
    title += name;
    return title;
}

}  // namespace qv
