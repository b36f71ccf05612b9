// Entering a level as `--level N` does, from its file to its first frame: the file read and checked
// (its walkable ground built and every two buildings joined), the scene built, one frame run. Four
// cases: a first entry with nothing cached, a first entry that finds the ground baked with the game's
// data (as an installed game does), an entry in a new process that finds the ground in the cache
// folder, and a second entry within the process. Run:
//   build/bench/battle/level_entry_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/asset_paths.h"
#include "content/build_list.h"
#include "content/level_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

enum class Cache { None, Baked, Disk, Memory };

void Enter(int level) {
    const std::string path = content::LevelFilePath(level);
    std::string error;
    if (!content::LoadCheckedLevel(path, error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    const std::string name = std::to_string(level);
    SceneManager::LoadScene(name);
    for (int i = 0; i < 4 && SceneManager::GetActiveScene().name != name; ++i) Engine::Get().Step(1.0 / 60.0);
    Engine::Get().Step(1.0 / 60.0);
}

void LevelEntry(benchmark::State& state, Cache cache) {
    SetLogSink([](LogLevel l, const std::string& line) {
        if (l == LogLevel::Error) fprintf(stderr, "%s\n", line.c_str());
    });
    const int level = static_cast<int>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("qv-level-entry-" + std::to_string(getpid()));
    fs::remove_all(dir);
    NavMesh::SetCacheDir(cache == Cache::None || cache == Cache::Baked ? std::string() : dir.string());
    NavMesh::SetBakedDirs(cache == Cache::Baked ? content::AssetFolders("ground") : std::vector<std::string>{});
    Store::OpenInMemory();
    content::RegisterBuildList();
    if (cache == Cache::Disk) {
        NavMesh::ForgetBuilt();  // so that the ground is built and written, not found in memory
        Enter(level);            // an earlier run left the ground in the cache folder
    }
    const uint64_t builtBefore = NavMesh::groundsBuilt();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().Reset();
        Random::Seed(1);
        if (cache != Cache::Memory) NavMesh::ForgetBuilt();  // as a new process would
        if (cache == Cache::Memory) Enter(level);            // the first entry fills the caches
        state.ResumeTiming();
        Enter(level);
    }
    GameObject* build = GameObject::Find("build");
    state.counters["buildings"] = build ? static_cast<double>(build->transform()->childCount()) : 0;
    state.counters["grounds_built"] = static_cast<double>(NavMesh::groundsBuilt() - builtBefore);
    Engine::Get().Reset();
    Store::Close();
    NavMesh::SetCacheDir({});
    NavMesh::SetBakedDirs({});
    fs::remove_all(dir);
}

void BM_LevelEntryFirst(benchmark::State& state) { LevelEntry(state, Cache::None); }
void BM_LevelEntryFirstBaked(benchmark::State& state) { LevelEntry(state, Cache::Baked); }
void BM_LevelEntryFromDiskCache(benchmark::State& state) { LevelEntry(state, Cache::Disk); }
void BM_LevelEntryAgain(benchmark::State& state) { LevelEntry(state, Cache::Memory); }

BENCHMARK(BM_LevelEntryFirst)->Arg(1)->Arg(21)->Arg(35)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEntryFirstBaked)->Arg(1)->Arg(21)->Arg(35)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEntryFromDiskCache)->Arg(1)->Arg(21)->Arg(35)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEntryAgain)->Arg(1)->Arg(21)->Arg(35)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
