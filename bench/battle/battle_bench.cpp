// A headless battle with 2,000 troops walking across a wide field: the whole frame of the battle per
// troop, against a loop that only reads and writes the same troop records.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/character_movement.h"
#include "battle/click_manager.h"
#include "content/level_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/store/store.h"

namespace qv {
namespace {

constexpr int kTroops = 2000;
constexpr double kDt = 1.0 / 60.0;

content::LevelData Field() {
    content::LevelData level;
    level.number = 1;
    level.ground = Vec2(240, 40);
    level.buildings.push_back({1, "castle", "red", 3, 30, Vec2(-110, 0)});
    level.buildings.push_back({2, "barracks", "yellow", 3, 30, Vec2(110, 0)});
    level.buildings.push_back({3, "stable", "neutral", 1, 5, Vec2(0, 15)});
    for (int i = 0; i < 6; ++i)
        level.obstacles.push_back({"rock", Vec2(-60 + 24 * i, (i % 2 ? 6 : -6)), Vec2(4, 4), 1});
    return level;
}

// The part of a troop's frame that any design needs: read its record, set its speed, move it.
void TouchRecords(const std::vector<Ref<GameObject>>& troops, float dt) {
    for (const auto& r : troops) {
        GameObject* t = r.get();
        auto* m = t->GetComponent<CharacterMovement>();
        NavMeshAgent* agent = m->navMeshAgent.get();
        agent->speed = CharacterMovement::RedSpeed(m->soldierType, false, false);
        const Vec3 p = t->transform()->position();
        const Vec3 d = m->endPos - p;
        const float len = glm::length(d);
        if (len > 1e-4f) t->transform()->position(p + d * (std::min(len, agent->speed * dt) / len));
    }
}

void BM_BattleStep(benchmark::State& state) {
    SetLogQuiet(true);
    Engine& e = Engine::Get();
    e.Reset();
    Store::OpenInMemory();
    Random::Seed(7);
    content::LevelData level = Field();
    content::BuildLevelScene(&level);
    e.Step(kDt);
    ClickManager* cm = ClickManager::_ClickManager.get();
    GameObject* home = GameObject::Find("build/1");
    const Vec3 from = home->transform()->position();
    const Vec3 to = GameObject::Find("build/2")->transform()->position();
    for (int i = 0; i < kTroops; ++i) {
        GameObject* t = Instantiate(i % 3 == 0 ? "Role/red/cavalry-red" : "Role/red/infantry-red",
                                    from + Vec3(Random::Range(-2.f, 2.f), 0, Random::Range(-8.f, 8.f)), QuatIdentity(),
                                    home->transform());
        auto* m = t->GetComponent<CharacterMovement>();
        m->startPos = from;
        m->endPos = m->targetLocation = to;
        cm->AddList(8, t);
    }
    for (int i = 0; i < 30; ++i) e.Step(kDt);  // everyone has started and left home

    double stepNs = 0, touchNs = 0;
    int64_t frames = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        e.Step(kDt);
        const auto t1 = Clock::now();
        TouchRecords(cm->redList, 0);  // dt 0: reads and writes without moving anyone
        const auto t2 = Clock::now();
        stepNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        touchNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double troops = static_cast<double>(cm->redList.size());
    state.counters["troops"] = troops;
    state.counters["step_ns_per_troop"] = stepNs / frames / troops;
    state.counters["records_ns_per_troop"] = touchNs / frames / troops;
    state.counters["ratio"] = stepNs / touchNs;
    e.Reset();
    Store::Close();
}

// 1,800 frames: 30 s of walking, shorter than the crossing, so every troop walks throughout.
BENCHMARK(BM_BattleStep)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
