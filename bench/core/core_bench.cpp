// Per-frame cost of the engine's two hot loops: component updates and waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/time/routine.h"

namespace qv {
namespace {

constexpr int kCount = 10000;
constexpr double kDt = 1.0 / 60.0;

struct EmptyUpdate : Component {
    void Update() override {}
};

// Reported per component: one frame runs the Update pass and the LateUpdate pass over all of them.
void BM_EmptyUpdate(benchmark::State& state) {
    Engine::Get().Reset();
    for (int i = 0; i < kCount; ++i) GameObject::Create("c")->AddComponent<EmptyUpdate>();
    Engine::Get().Step(kDt);  // Start runs once, outside the timing
    for (auto _ : state) Engine::Get().Step(kDt);
    state.counters["per_component"] =
        benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_EmptyUpdate)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    Routine Wait() { co_await WaitForSeconds(1e9); }
};

// All routines on one owner (as one manager runs its troop streams), so the frame is routine work.
void BM_WaitingRoutines(benchmark::State& state) {
    Engine::Get().Reset();
    auto* owner = GameObject::Create("owner")->AddComponent<Waiter>();
    for (int i = 0; i < kCount; ++i) StartCoroutine(owner, owner->Wait());
    Engine::Get().Step(kDt);
    for (auto _ : state) Engine::Get().Step(kDt);
    if (RunningRoutineCount() != kCount) state.SkipWithError("routines ended early");
    state.counters["per_routine"] =
        benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
