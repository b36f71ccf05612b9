// The battle HUD's costs: one frame of a running battle with the HUD (clock, income and the start
// pulse), listing what it draws, and re-labelling every label when the language changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "language/localization.h"
#include "language/localized_text.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/store/store.h"
#include "platform/ui/ui_draw.h"
#include "progress/data_manager.h"
#include "shell/battle_hud.h"
#include "shell/ui_manager.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

constexpr double kDt = 1.0 / 60.0;

UIManager* Hud() {
    Engine::Get().Reset();
    Store::OpenInMemory();
    Store::DeleteAll();
    UIManager* ui = nullptr;
    {
        Engine::BuildScope scope;
        GameObject::Create("DataManager")->AddComponent<DataManager>();
        GameObject::Create("Localization")->AddComponent<Localization>();
        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        BuildBattleHud(ui, [] { return 123.f; });
    }
    Engine::Get().Step(kDt);
    ui->ClickStart();
    Engine::Get().Step(kDt);
    return ui;
}

// The whole frame of a scene holding only the HUD: its clock and income texts and its tweens.
void BM_HudFrame(benchmark::State& state) {
    Hud();
    for (auto _ : state) Engine::Get().Step(kDt);
    Engine::Get().Reset();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// Laying out every canvas and listing the HUD's visible elements (the renderer's per-frame walk).
void BM_HudDrawList(benchmark::State& state) {
    Hud();
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        items.clear();
        CollectUiDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["elements"] = static_cast<double>(items.size());
    Engine::Get().Reset();
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

// A language pick re-labels every label of the scene at once, hidden panels included.
void BM_LanguageSwitch(benchmark::State& state) {
    Hud();
    const char* names[3] = {"Chinese", "English", "Arabic"};
    int i = 0;
    for (auto _ : state) LocalizedText::SetCurrentLanguage(names[i++ % 3]);
    Engine::Get().Reset();
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
