// A shipped level's battle frame with its scenery (clouds, birds, windmills) against the same frame
// without it, at 1920 x 1080. A frame is one engine step, the draw and a wait for the GPU; frames with
// and without the scenery alternate, so both see the same machine load. Run:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/render/battle_scenery_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "content/audio/audio_library.h"
#include "content/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "shell/ui_manager.h"
#include "support/gl_rig.h"

namespace qv {
namespace {

void BM_BattleFrameWithScenery(benchmark::State& state) {
    SetLogSink([](LogLevel l, const std::string& line) {
        if (l == LogLevel::Error) fprintf(stderr, "%s\n", line.c_str());
    });
    bench::GlRig& rig = bench::GlRig::Get();
    if (!rig.ok) return state.SkipWithError(("no window: " + rig.error).c_str());
    Engine::Get().Reset();
    Store::OpenInMemory();
    content::RegisterBuildList();
    audio::AudioLibrary::RegisterSilent();
    Random::Seed(3);
    const std::string level = std::to_string(state.range(0));
    SceneManager::LoadScene(level);
    for (int i = 0; i < 4 && SceneManager::GetActiveScene().name != level; ++i) rig.TimedFrameMs();
    GameObject* scenery = GameObject::Find("scenery");
    if (!scenery || !UIManager::uiManager) return state.SkipWithError("the level has no scenery");
    UIManager::uiManager->ClickStart();
    for (int i = 0; i < 30; ++i) rig.TimedFrameMs();  // meshes uploaded, the battle under way
    double with = 0, without = 0;
    int64_t n = 0;
    for (auto _ : state) {
        scenery->SetActive(false);
        without += rig.TimedFrameMs();
        scenery->SetActive(true);
        const double ms = rig.TimedFrameMs();
        with += ms;
        state.SetIterationTime(ms / 1000);
        ++n;
    }
    state.counters["without_ms"] = n ? without / n : 0;
    state.counters["ratio_to_without"] = without > 0 ? with / without : 0;
    Engine::Get().Reset();
    Store::Close();
}
BENCHMARK(BM_BattleFrameWithScenery)->Arg(3)->Arg(11)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

}  // namespace
}  // namespace qv
