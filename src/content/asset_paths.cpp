#include "content/asset_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace qv::content {

std::string FindAsset(const std::string& relative) {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("QV_ASSETS"); env && *env) roots.emplace_back(env);
#ifdef QV_SOURCE_ASSETS
    roots.emplace_back(QV_SOURCE_ASSETS);
#endif
    roots.emplace_back("assets");
    std::error_code ec;
    for (const auto& root : roots) {
        const auto p = root / relative;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string LevelFilePath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/%02d.json", n);
    return FindAsset(name);
}

}  // namespace qv::content
