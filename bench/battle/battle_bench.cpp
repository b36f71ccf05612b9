// The whole battle step of a crowded field: troops of all four teams walking between the eight home
// buildings on the navigation mesh, arriving (reinforcing, fighting, capturing), six watchtowers
// firing into the crossing, the opponents deciding, and the trigger volumes watching everyone. The
// troop count is held steady: every frame, as many new troops leave a home building as arrived or
// fell. Reported per troop and frame, next to a lean loop that only reads and writes the same troop
// records (the troop's transform, walk and agent, through raw pointers) in the same run. Run:
//   build/bench/battle/battle_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "battle/character_movement.h"
#include "battle/click_manager.h"
#include "battle/teams.h"
#include "content/level_file.h"
#include "content/level_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/store/store.h"
#include "support/battle_field.h"

namespace qv {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kHomes = 8;

GameObject* Building(int id) {
    Transform* t = ClickManager::_ClickManager->build->transform()->Find(std::to_string(id));
    return t ? t->gameObject() : nullptr;
}

// One troop leaving home building `from` for the home building `to`, `along` of the way there.
void Send(int from, int to, float along) {
    GameObject* home = Building(from);
    GameObject* target = Building(to);
    if (!home || !target) return;
    const std::string& team = TeamName(home->layer);
    if (team != "red" && team != "yellow" && team != "green" && team != "blue") return;
    const Vec3 a = home->transform()->position();
    const Vec3 b = target->transform()->position();
    const Vec3 at = along > 0 ? a + (b - a) * along + Vec3(Random::Range(-3.f, 3.f), 0, Random::Range(-3.f, 3.f)) : a;
    const int kind = Random::Range(0, 3);
    const char* prefix = kind == 0 ? "Heavy-" : kind == 1 ? "cavalry-" : "infantry-";
    GameObject* troop = Instantiate("Role/" + team + "/" + prefix + team, at, QuatIdentity(), home->transform());
    if (!troop) return;
    auto* m = troop->GetComponent<CharacterMovement>();
    m->startPos = a;
    m->endPos = m->targetLocation = b;
    ClickManager::_ClickManager->AddList(home->layer, troop);
}

// A stream between two home buildings of different owners (any two, once one side owns them all).
void SendOne(float along) {
    const int from = Random::Range(1, kHomes + 1);
    int to = Random::Range(1, kHomes + 1);
    for (int tries = 0; tries < kHomes && (to == from || Building(to)->layer == Building(from)->layer); ++tries)
        to = to % kHomes + 1;
    if (to == from) to = from % kHomes + 1;
    Send(from, to, along);
}

size_t Troops() {
    const ClickManager* cm = ClickManager::_ClickManager.get();
    size_t n = 0;
    for (Team team : kColourTeams) n += cm->Troops(team).size();
    return n;
}

struct TroopRecords {
    Transform* transform;
    CharacterMovement* move;
    NavMeshAgent* agent;
};

std::vector<TroopRecords> Records() {
    std::vector<TroopRecords> out;
    const ClickManager* cm = ClickManager::_ClickManager.get();
    for (Team team : kColourTeams)
        for (const Ref<GameObject>& r : cm->Troops(team))
            if (GameObject* t = r.get()) {
                auto* m = t->GetComponent<CharacterMovement>();
                out.push_back({t->transform(), m, m->navMeshAgent.get()});
            }
    return out;
}

// What any design of a troop's frame needs: read its records, set its speed, write its position.
// Moves by `dt`: in the benchmark a hundredth of a frame, so that every write is a real move (a
// transform given the position it holds marks nothing) while the battle goes on almost as it would.
void TouchRecords(const std::vector<TroopRecords>& troops, float dt) {
    for (const TroopRecords& r : troops) {
        NavMeshAgent* agent = r.agent;
        if (!agent) continue;
        agent->speed = CharacterMovement::RedSpeed(r.move->soldierType, false, false);
        const Vec3 p = r.transform->localPosition();
        const Vec3 d = r.move->endPos - p;
        const float len = glm::length(d);
        if (len > 1e-4f) r.transform->localPosition(p + d * (std::min(len, agent->speed * dt) / len));
    }
}

double ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

void BM_BattleStep(benchmark::State& state) {
    SetLogSink([](LogLevel l, const std::string& line) {
        if (l == LogLevel::Error) fprintf(stderr, "%s\n", line.c_str());
    });
    Engine& e = Engine::Get();
    e.Reset();
    Store::OpenInMemory();
    Random::Seed(7);
    const content::LevelData L = bench::FourTeamField({Vec2(160, 100), Vec2(70, 35), Vec2(30, 45), 30, true});
    content::BuildLevelScene(&L);
    for (int i = 0; i < 2; ++i) e.Step(kDt);
    Time::timeScale(1);
    const size_t want = static_cast<size_t>(state.range(0));
    for (size_t i = 0; i < want; ++i) SendOne(0.03f + 0.9f * Random::value());
    for (int i = 0; i < 10; ++i) e.Step(kDt);  // paths planned, everyone on the way

    double stepNs = 0, recordsNs = 0, stepCpuNs = 0, recordsCpuNs = 0, troopFrames = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (size_t n = Troops(); n < want; ++n) SendOne(0);
        const double troops = static_cast<double>(Troops());
        const double c0 = ThreadCpuNs();
        const auto t0 = Clock::now();
        e.Step(kDt);
        const auto t1 = Clock::now();
        const double c1 = ThreadCpuNs();
        state.PauseTiming();
        const std::vector<TroopRecords> records = Records();
        state.ResumeTiming();
        const double share = troops / static_cast<double>(std::max<size_t>(records.size(), 1));
        const double c2 = ThreadCpuNs();
        const auto t2 = Clock::now();
        TouchRecords(records, static_cast<float>(kDt / 100));
        const auto t3 = Clock::now();
        const double c3 = ThreadCpuNs();
        benchmark::ClobberMemory();
        stepNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        recordsNs += std::chrono::duration<double, std::nano>(t3 - t2).count() * share;
        stepCpuNs += c1 - c0;
        recordsCpuNs += (c3 - c2) * share;
        troopFrames += troops;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["troops"] = troopFrames / static_cast<double>(state.iterations());
    state.counters["step_ns_per_troop"] = stepNs / troopFrames;
    state.counters["records_ns_per_troop"] = recordsNs / troopFrames;
    state.counters["ratio"] = stepNs / recordsNs;
    // The same on this thread's processor clock, which a busy machine's waits for a core leave out.
    state.counters["step_cpu_ns_per_troop"] = stepCpuNs / troopFrames;
    state.counters["records_cpu_ns_per_troop"] = recordsCpuNs / troopFrames;
    state.counters["cpu_ratio"] = stepCpuNs / recordsCpuNs;
    e.Reset();
    Store::Close();
}

// 300 frames (5 s of battle) at each size; the crossing takes 40 s or more, so the field stays full.
BENCHMARK(BM_BattleStep)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
