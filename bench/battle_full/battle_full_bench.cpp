// A headless battle of all four teams: eight castles and barracks, six watchtowers in the middle of
// the field firing at everything that crosses, and 2,000 troops walking across on the navigation
// mesh. Reported as time per troop per frame (frames of 1/60 s, game logic only). Run:
//   build/bench/battle_full/battle_full_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "battle/character_movement.h"
#include "battle/click_manager.h"
#include "battle/pagoda.h"
#include "content/level_file.h"
#include "content/level_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/store/store.h"
#include "support/battle_field.h"

namespace qv {
namespace {

// Troops of every team cross the field towards a far building of the team opposite, at foot pace,
// so that nearly all of them are still walking when the measurement ends.
void Spawn(int count) {
    ClickManager* cm = ClickManager::_ClickManager.get();
    const char* colours[4] = {"red", "yellow", "green", "blue"};
    auto building = [cm](int id) { return cm->build->transform()->Find(std::to_string(id))->gameObject(); };
    for (int i = 0; i < count; ++i) {
        const int team = i % 4;
        const std::string c = colours[team];
        GameObject* home = building(team * 2 + 1 + (i / 4) % 2);
        GameObject* target = building((team ^ 1) * 2 + 1 + (i / 8) % 2);  // red and yellow, green and blue
        const Vec3 from = home->transform()->position();
        const Vec3 to = target->transform()->position();
        const float t = 0.08f + 0.2f * Random::value();
        const Vec3 at = from + (to - from) * t + Vec3(Random::Range(-4.f, 4.f), 0, Random::Range(-4.f, 4.f));
        GameObject* troop = Instantiate("Role/" + c + "/" + (i % 3 ? "infantry-" : "Heavy-") + c, at,
                                        QuatIdentity(), home->transform());
        auto* m = troop->GetComponent<CharacterMovement>();
        m->startPos = from;
        m->endPos = m->targetLocation = to;
        cm->AddList(home->layer, troop);
    }
}

size_t Troops() {
    const ClickManager* cm = ClickManager::_ClickManager.get();
    size_t n = 0;
    for (Team team : kColourTeams) n += cm->Troops(team).size();
    return n;
}

void BattleFrames(benchmark::State& state, bool towers) {
    SetLogSink([](LogLevel l, const std::string& line) {
        if (l == LogLevel::Error) fprintf(stderr, "%s\n", line.c_str());
    });
    Engine::Get().Reset();
    Store::OpenInMemory();
    Random::Seed(7);
    const content::LevelData L = bench::FourTeamField({Vec2(140, 90), Vec2(60, 30), Vec2(30, 40), 20, towers});
    content::BuildLevelScene(&L);
    for (int i = 0; i < 2; ++i) Engine::Get().Step(1.0 / 60.0);
    Spawn(static_cast<int>(state.range(0)));
    Time::timeScale(1);
    for (int i = 0; i < 5; ++i) Engine::Get().Step(1.0 / 60.0);  // paths planned, first steps taken

    double troopFrames = 0;
    for (auto _ : state) {
        troopFrames += static_cast<double>(Troops());
        Engine::Get().Step(1.0 / 60.0);
    }
    state.counters["troops_left"] = static_cast<double>(Troops());
    state.counters["per_troop_frame"] =
        benchmark::Counter(troopFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
    Store::Close();
}

void BM_BattleFull(benchmark::State& state) { BattleFrames(state, true); }
void BM_BattleNoTowers(benchmark::State& state) { BattleFrames(state, false); }

BENCHMARK(BM_BattleFull)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleNoTowers)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
