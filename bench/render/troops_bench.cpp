// Frame time of a field of the game's own troops, as a battle draws them: the four kinds of each of the
// four teams, from their templates, at 1,000 and 10,000 troops, under an orthographic battle camera at
// 1920 x 1080, against an empty frame measured in the same run (`ratio_to_empty`). A frame is one
// engine step, the draw and a wait for the GPU. The troops stay in place; with the second argument 1
// every other one shows a step of its walk (a walk phase), which the vertex shader poses; their routes
// are the battle step's cost (battle_bench). Gathered: the draw list of the same field alone, what the
// processor spends on it before the GPU. Run:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/render/troops_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/character_movement.h"
#include "content/level_scene.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"
#include "support/gl_rig.h"

namespace qv {
namespace {

void AddCamera(float size) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->position({0, 47, -32});
    go->transform()->LookAt({0, 0, 1});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->farClipPlane = 500;
    GameObject::Create("Light")->AddComponent<Light>()->transform()->eulerAngles({50, -30, 0});
}

struct Look {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

// The body of every troop template: what a walking troop draws.
std::vector<Look> TroopLooks() {
    content::RegisterBattleContent();
    std::vector<Look> looks;
    for (const char* team : {"red", "yellow", "green", "blue"})
        for (const char* kind : {"leader-", "infantry-", "cavalry-", "Heavy-"}) {
            const std::string path = std::string("Role/") + team + "/" + kind + team;
            GameObject* troop = Instantiate(path);
            if (!troop) continue;
            if (auto* move = troop->GetComponent<CharacterMovement>(); move && move->skinned)
                looks.push_back({move->skinned->mesh, move->skinned->material});
            Engine::Get().DestroyImmediate(troop);
        }
    return looks;
}

// A field of troops in rows, 0.5 apart (a crowded battle), mixed kinds and teams.
GameObject* BuildField(int count, const std::vector<Look>& looks, bool walking) {
    GameObject* root = GameObject::Create("troops");
    const int perRow = 100;
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("troop", root->transform());
        go->transform()->position({-25.f + 0.5f * static_cast<float>(i % perRow), 0, -25.f + 0.5f * static_cast<float>(i / perRow)});
        const Look& look = looks[static_cast<size_t>(i) % looks.size()];
        auto* r = go->AddComponent<MeshRenderer>(look.mesh, look.material);
        if (walking && i % 2 == 0) r->walkPhase = 0.7f + 0.01f * static_cast<float>(i % 500);
    }
    return root;
}

void BM_TroopsFrame(benchmark::State& state) {
    bench::GlRig& rig = bench::GlRig::Get();
    if (!rig.ok) return state.SkipWithError(("no window: " + rig.error).c_str());
    Engine::Get().Reset();
    const std::vector<Look> looks = TroopLooks();
    if (looks.empty()) return state.SkipWithError("no troop templates");
    AddCamera(30);
    GameObject* field = BuildField(static_cast<int>(state.range(0)), looks, state.range(1) != 0);
    rig.Frame();
    if (const char* shot = std::getenv("QV_BENCH_SHOT")) rig.window.Screenshot(shot);
    rig.TimeAgainstEmpty(state, field);
    double triangles = 0;
    for (const Look& l : looks) triangles += static_cast<double>(l.mesh->triangleCount());
    state.counters["triangles_per_troop"] = triangles / static_cast<double>(looks.size());
    Engine::Get().Reset();
}
BENCHMARK(BM_TroopsFrame)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3);

void BM_TroopsGathered(benchmark::State& state) {
    Engine::Get().Reset();
    Screen::SetSize(1920, 1080);
    const std::vector<Look> looks = TroopLooks();
    if (looks.empty()) return state.SkipWithError("no troop templates");
    AddCamera(30);
    BuildField(static_cast<int>(state.range(0)), looks, state.range(1) != 0);
    Engine::Get().Step(1.0 / 60.0);
    const Camera* cam = Camera::main();
    if (!cam) return state.SkipWithError("no camera");
    RenderQueue queue;
    for (auto _ : state) {
        queue.Collect(*cam);
        benchmark::DoNotOptimize(queue.instanceCount());
    }
    state.counters["ns_per_troop"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_TroopsGathered)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
