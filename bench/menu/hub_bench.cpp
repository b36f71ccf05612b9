// The hub's frame with its scenery moving (two cloud strips, drifting clouds, the turning sun, the
// pulsing chest, the parading soldiers) against an empty frame, both with the walk that lists what the
// renderer draws, and against the hub with its sky taken away. The hub's figures carry their ratio to
// the empty frame measured in the same run (x_empty, in processor time).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/build_list.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_draw.h"
#include "scenes/build_index.h"

namespace qv {
namespace {

constexpr double kDt = 1.0 / 60.0;
void Frame(std::vector<UiDrawItem>& items) {
    Engine::Get().Step(kDt);
    items.clear();
    CollectUiDrawList(items);
    benchmark::DoNotOptimize(items.data());
}

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Get().Reset();
    std::vector<UiDrawItem> items;
    for (auto _ : state) Frame(items);
}

void HubFrame(benchmark::State& state, bool scenery) {
    Engine::Get().Reset();
    Screen::SetSize(1920, 1080);
    Store::OpenInMemory();
    Store::DeleteAll();
    Store::SetInt("Language", 0);
    AudioBackend::Set(std::make_shared<NullAudioBackend>());
    Resources::RegisterLoader<AudioClip>([](const std::string& path) {
        auto c = std::make_shared<AudioClip>();
        c->name = path;
        c->length = 60;
        return c;
    });
    content::RegisterBuildList();
    SceneManager::LoadScene(kMainScene);
    std::vector<UiDrawItem> items;
    // Past the pop-ups' and panels' first motions: only the scenery moves from here on.
    for (int i = 0; i < 180; ++i) Frame(items);
    if (!scenery)
        if (GameObject* sky = GameObject::Find("Canvas/scenery")) sky->SetActive(false);
    for (auto _ : state) Frame(items);
    state.counters["elements"] = static_cast<double>(items.size());
    Engine::Get().Reset();
    AudioBackend::Set(nullptr);
}

void BM_HubFrame(benchmark::State& state) { HubFrame(state, true); }
// The same hub with its sky taken away: what the moving scenery adds.
void BM_HubFrameWithoutScenery(benchmark::State& state) { HubFrame(state, false); }

}  // namespace
}  // namespace qv

// Both in one run, the empty frame first; the hub's line carries the ratio.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Keep : benchmark::ConsoleReporter {
        // By aggregate ("" for a single run, "mean", "median", ...).
        std::map<std::string, double> empty;
        void ReportRuns(const std::vector<Run>& runs) override {
            std::vector<Run> out = runs;
            // Processor time: the machine is shared, and wall time waits for other people's work.
            for (Run& r : out) {
                const double ns = r.GetAdjustedCPUTime();
                if (r.run_name.function_name.find("Empty") != std::string::npos) {
                    empty[r.aggregate_name] = ns;
                } else if (auto e = empty.find(r.aggregate_name); e != empty.end() && e->second > 0) {
                    r.counters["x_empty"] = benchmark::Counter(ns / e->second);
                }
            }
            ConsoleReporter::ReportRuns(out);
        }
    } reporter;
    benchmark::RegisterBenchmark("BM_EmptyFrame", qv::BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_HubFrame", qv::BM_HubFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_HubFrameWithoutScenery", qv::BM_HubFrameWithoutScenery)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
