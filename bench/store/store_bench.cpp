// Latency of one store write on a real file (WAL, a sync per commit), as the game pays it on every
// change. Run on the disk the player's store lives on: the folder is made under $TMPDIR (or /tmp), so
// point TMPDIR at a disk-backed folder where /tmp is a RAM disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace qv {
namespace {

// A store with the few hundred keys a player's store holds after some play.
class BenchStore {
public:
    BenchStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qv-store-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) dir_ = tmpl;
        Store::Open(dir_);
        for (int i = 0; i < 300; ++i) Store::SetInt("key" + std::to_string(i), i);
        for (int i = 1; i <= 35; ++i) Store::SetString(std::to_string(i), "00:01:23");
    }
    ~BenchStore() {
        Store::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

// Times each call on its own and reports the median and the 99th percentile in microseconds.
template <class F>
void Latency(benchmark::State& state, F&& call) {
    std::vector<double> us;
    us.reserve(1 << 16);
    int64_t i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        call(i++);
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(q * us.size()))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

void BM_StoreSetInt(benchmark::State& state) {
    BenchStore store;
    Latency(state, [](int64_t i) { Store::SetInt("Diamonds", static_cast<int32_t>(i)); });
}
BENCHMARK(BM_StoreSetInt)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_StoreSetString(benchmark::State& state) {
    BenchStore store;
    Latency(state, [](int64_t i) { Store::SetString("levelName", std::to_string(i % 35 + 1)); });
}
BENCHMARK(BM_StoreSetString)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The value the key already holds: no write at all.
void BM_StoreSetUnchanged(benchmark::State& state) {
    BenchStore store;
    Store::SetInt("Diamonds", 7);
    Latency(state, [](int64_t) { Store::SetInt("Diamonds", 7); });
}
BENCHMARK(BM_StoreSetUnchanged)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// Screens read the store when they draw.
void BM_StoreGetInt(benchmark::State& state) {
    BenchStore store;
    Latency(state, [](int64_t i) { benchmark::DoNotOptimize(Store::GetInt("key" + std::to_string(i % 300))); });
}
BENCHMARK(BM_StoreGetInt)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_StoreSnapshot(benchmark::State& state) {
    BenchStore store;
    Latency(state, [](int64_t) { Store::Snapshot(); });
}
BENCHMARK(BM_StoreSnapshot)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
