// Per-frame cost of running tweens: 1,000 endless tweens, each on its own object.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"

namespace qv {
namespace {

constexpr int kCount = 1000;
constexpr double kDt = 1.0 / 60.0;

// Reported per tween: one frame steps every tween once (target check, ease, transform write).
void BM_RunningTweens(benchmark::State& state) {
    Engine::Get().Reset();
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = GameObject::Create("t");
        if (i % 2) Tweens::ScaleTo(go, 1.1f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        else Tweens::LocalMoveY(go, 100, 0.8f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Restart);
    }
    Engine::Get().Step(kDt);
    for (auto _ : state) Engine::Get().Step(kDt);
    if (Tweens::ActiveCount() != kCount) state.SkipWithError("tweens ended early");
    state.counters["per_tween"] =
        benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_RunningTweens)->Unit(benchmark::kMicrosecond);

// A sequence per object: the driver walks its parts each frame.
void BM_RunningSequences(benchmark::State& state) {
    Engine::Get().Reset();
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = GameObject::Create("s");
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::ScaleTo(go, 1.1f, 0.2f)).Append(Tweens::ScaleTo(go, 1.0f, 0.2f)).AppendInterval(0.1f);
        s.SetLoops(-1);
    }
    Engine::Get().Step(kDt);
    for (auto _ : state) Engine::Get().Step(kDt);
    state.counters["per_sequence"] =
        benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_RunningSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
