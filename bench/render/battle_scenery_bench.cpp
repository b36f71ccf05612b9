// A shipped level's battle frame with its scenery (clouds, birds, windmills) against the same frame
// without it, at 1920 x 1080; frames with and without the scenery alternate, so both see the same
// machine load. Drawn: one engine step, the draw and a wait for the GPU. Gathered: one engine step
// and the scene's draw list, what the processor spends before the GPU. Run:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/render/battle_scenery_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "content/audio/audio_library.h"
#include "content/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/render_queue.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "shell/ui_manager.h"
#include "support/gl_rig.h"

namespace qv {
namespace {

void BattleWithAndWithoutScenery(benchmark::State& state, bool drawn) {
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
    RenderQueue queue;
    auto gathered = [&queue] {
        const auto t0 = std::chrono::steady_clock::now();
        Engine::Get().Step(1.0 / 60.0);
        if (const Camera* cam = Camera::main()) queue.Collect(*cam);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    double with = 0, without = 0;
    int64_t n = 0;
    for (auto _ : state) {
        scenery->SetActive(false);
        without += drawn ? rig.TimedFrameMs() : gathered();
        scenery->SetActive(true);
        const double ms = drawn ? rig.TimedFrameMs() : gathered();
        with += ms;
        state.SetIterationTime(ms / 1000);
        ++n;
    }
    state.counters["without_ms"] = n ? without / n : 0;
    state.counters["ratio_to_without"] = without > 0 ? with / without : 0;
    Engine::Get().Reset();
    Store::Close();
}

void BM_BattleFrameWithScenery(benchmark::State& state) { BattleWithAndWithoutScenery(state, true); }
void BM_BattleGatheredWithScenery(benchmark::State& state) { BattleWithAndWithoutScenery(state, false); }
BENCHMARK(BM_BattleFrameWithScenery)->Arg(3)->Arg(11)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);
// 600 pairs of frames: 20 s of the battle, still under way.
BENCHMARK(BM_BattleGatheredWithScenery)->Arg(3)->Arg(11)->Arg(30)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

}  // namespace
}  // namespace qv
