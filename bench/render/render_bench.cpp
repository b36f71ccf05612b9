// Frame time of a full battle view (26 buildings, 1,000 troops, 50 labels over buildings) at
// 1920 x 1080, against an empty frame measured in the same run. A frame is one engine step, the draw
// and a wait for the GPU. Run:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/render/render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/gl_rig.h"

namespace qv {
namespace {

using Rig = bench::GlRig;

void AddCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->position({0, 24, -18});
    go->transform()->eulerAngles({55, 0, 0});
    go->AddComponent<Camera>()->orthographicSize = 14;
    GameObject::Create("Light")->AddComponent<Light>()->transform()->eulerAngles({50, -30, 0});
}

std::shared_ptr<Mesh> BuildingModel(int kind) {
    const Color stone = Color::Hex(0xb8b0a0), wood = Color::Hex(0x8a6a48);
    MeshBuilder b;
    b.Tint(0).Box({0, 0.1f, 0}, {3, 0.2f, 3}, stone);
    switch (kind % 5) {
        case 0:  // castle: keep, four towers with cone roofs
            b.Box({0, 1.2f, 0}, {2, 2, 2}, stone);
            for (int i = 0; i < 4; ++i) {
                Vec3 c(i % 2 ? 1.1f : -1.1f, 0, i / 2 ? 1.1f : -1.1f);
                b.Tint(0).Cylinder(c, 0.45f, 2.6f, 8, stone).Tint(1).Cone(c + Vec3(0, 2.6f, 0), 0.6f, 0.9f, 8, Color::White());
            }
            break;
        case 1:  // barracks: long hall with a gable roof
            b.Box({0, 0.8f, 0}, {2.6f, 1.2f, 1.6f}, wood).Tint(1).Prism({0, 1.8f, 0}, {2.8f, 0.8f, 1.8f}, Color::White());
            break;
        case 2:  // stable
            b.Box({0, 0.6f, 0}, {2.4f, 0.8f, 2}, wood).Tint(1).Pyramid({0, 1, 0}, {2.6f, 2.2f}, 0.9f, Color::White());
            break;
        case 3:  // blacksmith: hut and chimney
            b.Box({0, 0.7f, 0}, {1.8f, 1, 1.8f}, stone).Tint(1).Prism({0, 1.5f, 0}, {2, 0.6f, 2}, Color::White());
            b.Tint(0).Cylinder({0.6f, 1, 0.6f}, 0.2f, 1.4f, 6, stone);
            break;
        default:  // watchtower
            b.Frustum({0, 0.2f, 0}, 0.8f, 0.5f, 3.2f, 8, stone).Tint(1).Cone({0, 3.4f, 0}, 0.8f, 1, 8, Color::White());
            b.Tint(1).Sphere({0, 4.6f, 0}, 0.2f, 6, Color::White());
            break;
    }
    return b.Build("building");
}

// Everything but the camera and light hangs under the returned root.
GameObject* BuildBattle() {
    AddCamera();
    GameObject* root = GameObject::Create("battle");
    std::shared_ptr<Material> teams[5];
    const unsigned colours[5] = {0xd03030, 0xe0c030, 0x30a040, 0x3050d0, 0x909090};
    for (int t = 0; t < 5; ++t) teams[t] = std::make_shared<Material>(Material{"team", Color::Hex(colours[t])});
    auto ground = MeshBuilder().Box({0, -0.1f, 0}, {60, 0.2f, 40}, Color::Hex(0x6a9a4a)).Build("ground");
    GameObject::Create("ground", root->transform())->AddComponent<MeshRenderer>(ground, nullptr);
    std::shared_ptr<Mesh> models[5];
    for (int k = 0; k < 5; ++k) models[k] = BuildingModel(k);
    std::vector<Transform*> buildings;
    for (int i = 0; i < 26; ++i) {
        auto* go = GameObject::Create(std::to_string(i + 1), root->transform());
        go->layer = 8 + i % 5;
        go->transform()->position({-22.f + (i % 7) * 7.3f, 0, -12.f + (i / 7) * 8.f});
        go->AddComponent<MeshRenderer>(models[i % 5], teams[i % 5]);
        buildings.push_back(go->transform());
    }
    auto troop = MeshBuilder()
                     .Cylinder({0, 0, 0}, 0.15f, 0.4f, 6, Color::White())
                     .Sphere({0, 0.55f, 0}, 0.15f, 6, Color::White())
                     .Build("troop");
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("troop", root->transform());
        go->transform()->position({-25.f + (i % 50) * 1.f, 0, -15.f + (i / 50) * 1.5f});
        go->AddComponent<MeshRenderer>(troop, teams[i % 4]);
    }
    // Labels: a garrison count over every building, plus the rest in a row over the first ones.
    for (int i = 0; i < 50; ++i) {
        auto* cgo = GameObject::Create("label", buildings[i % 26]);
        cgo->transform()->localPosition({0, i < 26 ? 4.f : 5.f, 0});
        cgo->transform()->localScale(Vec3(0.01f));
        cgo->AddComponent<RectTransform>()->sizeDelta({200, 80});
        cgo->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        auto* tgo = GameObject::Create("count", cgo->transform());
        tgo->AddComponent<RectTransform>()->sizeDelta({200, 80});
        auto* text = tgo->AddComponent<Text>();
        text->text = std::to_string(10 + i);
        text->fontSize = 60;
    }
    return root;
}

void BM_EmptyFrame(benchmark::State& state) {
    Rig& rig = Rig::Get();
    if (!rig.ok) return state.SkipWithError(("no window: " + rig.error).c_str());
    Engine::Get().Reset();
    AddCamera();
    for (auto _ : state) rig.Frame();
    Engine::Get().Reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// Battle frames against empty frames (the battle switched off), as the rig times them.
void BM_BattleFrame(benchmark::State& state) {
    Rig& rig = Rig::Get();
    if (!rig.ok) return state.SkipWithError(("no window: " + rig.error).c_str());
    Engine::Get().Reset();
    GameObject* battle = BuildBattle();
    rig.Frame();  // uploads meshes and shapes the labels once
    // QV_BENCH_SHOT=file.png saves the scene as drawn, to look at it.
    if (const char* shot = std::getenv("QV_BENCH_SHOT")) rig.window.Screenshot(shot);
    rig.TimeAgainstEmpty(state, battle);
    Engine::Get().Reset();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

}  // namespace
}  // namespace qv
