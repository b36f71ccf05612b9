// The trigger step of a crowded battle: 5,000 moving troops against 26 building triggers and 8 tower
// range triggers, with the grid broad phase and, in the same run, testing every troop against every
// trigger. Then the step as a battle sees it: troops that belong to their home building (children of
// it, their sphere raised above the ground) walking between homes and towers' ranges.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace qv {
namespace {

struct Battle {
    std::vector<Transform*> troops;
    std::vector<Vec3> origin;
    float phase = 0;

    explicit Battle(int troopCount) {
        Engine::Get().Reset();
        Random::Seed(5);
        // Buildings on a 60 x 40 field, a few of them watchtowers with a range around them.
        for (int i = 0; i < 26; ++i) {
            GameObject* b = GameObject::Create("building");
            b->layer = 8 + i % 5;
            b->transform()->position({Random::Range(-30.f, 30.f), 0, Random::Range(-20.f, 20.f)});
            auto* box = b->AddComponent<BoxCollider>();
            box->size = {2, 2, 2};
            box->isTrigger = true;
            if (i < 8) {
                GameObject* range = GameObject::Create("range", b->transform());
                range->transform()->localPosition({0, 0, 0});
                auto* s = range->AddComponent<SphereCollider>();
                s->radius = 5;
                s->isTrigger = true;
            }
        }
        for (int i = 0; i < troopCount; ++i) {
            GameObject* t = GameObject::Create("troop");
            Vec3 p(Random::Range(-32.f, 32.f), 0.3f, Random::Range(-22.f, 22.f));
            t->transform()->position(p);
            t->AddComponent<SphereCollider>()->radius = 0.25f;
            troops.push_back(t->transform());
            origin.push_back(p);
        }
    }
    ~Battle() { Engine::Get().Reset(); }

    // Every troop walks its own small circle, so troops keep entering and leaving triggers.
    void Move() {
        phase += 0.05f;
        for (size_t i = 0; i < troops.size(); ++i) {
            float a = phase + 0.37f * static_cast<float>(i);
            troops[i]->position(origin[i] + Vec3(2 * std::cos(a), 0, 2 * std::sin(a)));
        }
    }
};

double TimeStep(PhysicsWorld& w, bool brute) {
    w.SetBruteForce(brute);
    auto t0 = std::chrono::steady_clock::now();
    w.Step();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

// One frame = move every troop, then the trigger step; the counters are for the trigger step alone.
void BM_TriggerStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Battle battle(n);
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Step();
    double grid = 0, brute = 0;
    for (auto _ : state) {
        battle.Move();
        grid += TimeStep(w, false);
        battle.Move();
        brute += TimeStep(w, true);
    }
    w.SetBruteForce(false);
    const double frames = static_cast<double>(state.iterations());
    state.counters["grid_ns_per_collider"] = grid / frames / n;
    state.counters["brute_ns_per_collider"] = brute / frames / n;
    state.counters["brute_over_grid"] = brute / grid;
    state.counters["pairs"] = static_cast<double>(w.pairCount());
}
BENCHMARK(BM_TriggerStep)->Arg(5000)->Unit(benchmark::kMillisecond);

// The grid alone, so its cost per frame shows as the benchmark's own time.
// Times the trigger step alone over a field whose movers move between frames, untimed; reports the
// time per mover under `perMover`.
template <class Field>
void TimeSteps(benchmark::State& state, const char* perMover) {
    const int n = static_cast<int>(state.range(0));
    Field field(n);
    PhysicsWorld& w = PhysicsWorld::Get();
    for (auto _ : state) {
        state.PauseTiming();
        field.Move();
        state.ResumeTiming();
        w.Step();
    }
    state.counters[perMover] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
    state.counters["pairs"] = static_cast<double>(w.pairCount());
}

void BM_TriggerStepGrid(benchmark::State& state) { TimeSteps<Battle>(state, "ns_per_collider"); }
BENCHMARK(BM_TriggerStepGrid)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Fourteen homes on a 140 x 70 field, each with its arrival volume, six of them towers with a range of
// 9; troops walk in a straight line from their home to another, and start again from home on arrival.
struct March {
    struct Troop {
        Transform* transform;
        Vec3 from, to;
        float along, speed;
    };
    std::vector<Transform*> homes;
    std::vector<Troop> troops;

    explicit March(int troopCount) {
        Engine::Get().Reset();
        Random::Seed(9);
        for (int i = 0; i < 14; ++i) {
            GameObject* home = GameObject::Create("home");
            home->layer = 8 + i % 4;
            home->transform()->position(i < 8 ? Vec3(i % 2 ? 70.f : -70.f, 0, i % 4 < 2 ? 35.f : -35.f) * (i < 4 ? 1.f : 0.45f)
                                              : Vec3(-25.f + 10.f * static_cast<float>(i - 8), 0, i % 2 ? 8.f : -8.f));
            auto* arrival = home->AddComponent<SphereCollider>();
            arrival->isTrigger = true;
            arrival->radius = 1.2f;
            arrival->center = {0, 0.5f, 0};
            if (i >= 8) {
                GameObject* range = GameObject::Create("range", home->transform());
                range->layer = 14;
                auto* s = range->AddComponent<SphereCollider>();
                s->isTrigger = true;
                s->radius = 9;
            }
            homes.push_back(home->transform());
        }
        for (int i = 0; i < troopCount; ++i) {
            const int from = Random::Range(0, 8);
            int to = Random::Range(0, 7);
            to += to >= from;
            GameObject* t = GameObject::Create("troop", homes[static_cast<size_t>(from)]);
            t->layer = 13;
            auto* s = t->AddComponent<SphereCollider>();
            s->radius = 0.15f;
            s->center = {0, 0.2f, 0};
            troops.push_back({t->transform(), homes[static_cast<size_t>(from)]->position(),
                              homes[static_cast<size_t>(to)]->position(), Random::value(), Random::Range(3.f, 6.f)});
        }
    }
    ~March() { Engine::Get().Reset(); }

    void Move() {
        for (Troop& t : troops) {
            const float length = glm::length(t.to - t.from);
            t.along += t.speed / 60.f / length;
            if (t.along > 1) t.along = 0;
            t.transform->position(t.from + (t.to - t.from) * t.along);
        }
    }
};

void BM_TriggerStepMarch(benchmark::State& state) { TimeSteps<March>(state, "ns_per_troop"); }
BENCHMARK(BM_TriggerStepMarch)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
