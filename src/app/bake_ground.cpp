/*
 * Enters the levels one after another with drawing off and the ground cache pointed at the target
 * folder, so the files appear there as a by-product of loading. The cache folder must be set
 * before the first level loads, and the clean-up must wait until the last one has, since it
 * deletes the .nav files that the run did not use. A level that fails sets the exit code to 1 and
 * the loop goes on.
 */
#include "app/bake_ground.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"

namespace qv::app {

namespace fs = std::filesystem;

int BakeGround(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "quorvane: cannot make the folder %s\n", Quote(dir, kLogPathBytes).c_str());
        return 1;
    }
    // Only this folder: neither the player's cache nor grounds baked before are read.
    NavMesh::SetBakedDirs({});
    NavMesh::SetCacheDir(dir);
    NavMesh::ForgetBuilt();
    Store::OpenInMemory();
    Engine& e = Engine::Get();
    e.SetDrawing(false);
    int rc = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        e.Reset();
        // Registered again after each Reset and before LoadScene looks the level up by its number.
        content::RegisterBuildList();
        const std::string name = std::to_string(level);
        if (!SceneManager::LoadScene(name)) {
            std::fprintf(stderr, "quorvane: level %d has no scene\n", level);
            rc = 1;
            continue;
        }
        // The scene may become active some frames after LoadScene returns, so up to 4 steps are
        // given; the loop ends early once the name matches.
        for (int i = 0; i < 4 && SceneManager::GetActiveScene().name != name; ++i) e.Step(1.0 / 60.0);
        if (!NavMesh::IsBuilt()) {
            std::fprintf(stderr, "quorvane: level %d: no walkable ground was built\n", level);
            rc = 1;
        }
    }
    e.Reset();
    Store::Close();
    // What no level asked for is left from older levels or an older build.
    std::vector<std::string> used = NavMesh::CacheFilesUsed();
    // binary_search below needs sorted names, and dropping duplicates lets the printed total count
    // a ground shared by two levels once.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (const auto& f : fs::directory_iterator(dir, ec)) {
        const std::string file = f.path().filename().string();
        // Files with another extension in the folder are left alone.
        if (f.path().extension() == ".nav" && !std::binary_search(used.begin(), used.end(), file))
            fs::remove(f.path(), ec);
    }
    NavMesh::SetCacheDir({});
    std::printf("%zu grounds in %s\n", used.size(), Quote(dir, kLogPathBytes).c_str());
    return rc;
}

}  // namespace qv::app
