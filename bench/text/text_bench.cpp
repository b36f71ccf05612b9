// A 20-character label shaped from scratch against the same label served by the cache.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/text/text_cache.h"
#include "platform/text/text_shaper.h"

namespace {

constexpr const char* kLabel = "Level 12: 00:03:15 !";  // 20 characters

qv::TextStyle Style() {
    qv::TextStyle s;
    s.pixelSize = 32;
    return s;
}

void BM_ShapeUncached(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qv::ShapeText(kLabel, Style()));
}
BENCHMARK(BM_ShapeUncached);

void BM_ShapeCached(benchmark::State& state) {
    qv::TextCache::Get().Render(kLabel, Style());
    for (auto _ : state) benchmark::DoNotOptimize(qv::TextCache::Get().Render(kLabel, Style()));
}
BENCHMARK(BM_ShapeCached);

// Both in one run, so the ratio does not depend on the machine's mood between runs.
void BM_UncachedOverCached(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double uncached = 0, cached = 0;
    long n = 0;
    qv::TextCache::Get().Render(kLabel, Style());
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(qv::ShapeText(kLabel, Style()));
        auto t1 = Clock::now();
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(qv::TextCache::Get().Render(kLabel, Style()));
        auto t2 = Clock::now();
        uncached += std::chrono::duration<double, std::nano>(t1 - t0).count();
        cached += std::chrono::duration<double, std::nano>(t2 - t1).count() / 100;
        ++n;
    }
    state.counters["uncached_ns"] = uncached / double(n);
    state.counters["cached_ns"] = cached / double(n);
    state.counters["ratio"] = uncached / cached;
}
BENCHMARK(BM_UncachedOverCached);

}  // namespace
