#include "content/asset_paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace qv::content {

namespace {

namespace fs = std::filesystem;

// The installed game's assets, found from the binary's own location so that an install under any
// prefix (or a moved one) needs no build tree. Where the running binary cannot be named, there is none.
fs::path InstalledRoot() {
#ifdef QV_INSTALLED_ASSETS
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return (exe.parent_path() / QV_INSTALLED_ASSETS).lexically_normal();
#endif
    return {};
}

std::vector<fs::path> Roots() {
    static const fs::path installed = InstalledRoot();
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("QV_ASSETS"); env && *env) roots.emplace_back(env);
    if (!installed.empty()) roots.push_back(installed);
#ifdef QV_BAKED_ASSETS
    roots.emplace_back(QV_BAKED_ASSETS);
#endif
#ifdef QV_SOURCE_ASSETS
    roots.emplace_back(QV_SOURCE_ASSETS);
#endif
    roots.emplace_back("assets");
    return roots;
}

}  // namespace

std::string FindAsset(const std::string& relative) {
    std::error_code ec;
    for (const auto& root : Roots()) {
        const auto p = root / relative;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::vector<std::string> AssetFolders(const std::string& relative) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& root : Roots()) {
        const auto p = (root / relative).lexically_normal();
        if (fs::is_directory(p, ec) && std::find(out.begin(), out.end(), p.string()) == out.end())
            out.push_back(p.string());
    }
    return out;
}

std::string LevelFilePath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/%02d.json", n);
    return FindAsset(name);
}

}  // namespace qv::content
