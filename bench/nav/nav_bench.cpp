// Navigation on a level-sized field: agents walking cached paths between buildings, and the cost of
// one uncached path search.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_path_cache.h"
#include "platform/nav/nav_system.h"

namespace qv {
namespace {

// A 60 x 40 field with rocks and trees between 26 buildings.
std::vector<Vec3> BuildLevel() {
    // The fixed seed gives every call the same obstacles and building spots, so the benchmarks
    // here work on one field and runs can be compared.
    Random::Seed(3);
    NavMeshInput in;
    in.groundMin = {-30, 0, -20};
    in.groundMax = {30, 0, 20};
    for (int i = 0; i < 12; ++i)
        in.boxes.push_back({{Random::Range(-25.f, 25.f), 0.5f, Random::Range(-15.f, 15.f)},
                            {Random::Range(1.f, 4.f), 1, Random::Range(1.f, 4.f)}, Random::Range(0.f, 90.f)});
    for (int i = 0; i < 12; ++i)
        in.cylinders.push_back({{Random::Range(-25.f, 25.f), 0.5f, Random::Range(-15.f, 15.f)}, 0.6f, 1});
    // A failed build yields an empty list, which the two walking and searching benchmarks test for
    // before they index into it.
    if (!NavMesh::Build(in).ok()) return {};
    std::vector<Vec3> buildings;
    // Spots that land on an obstacle are drawn again until exactly 26 lie on the mesh; the
    // callers' `% 26` indexing relies on that count.
    while (buildings.size() < 26) {
        Vec3 p(Random::Range(-27.f, 27.f), 0, Random::Range(-17.f, 17.f));
        if (NavMesh::IsOnMesh(p)) buildings.push_back(p);
    }
    return buildings;
}

void BM_AgentsWalkCachedPaths(benchmark::State& state) {
    Engine::Get().Reset();
    const std::vector<Vec3> buildings = BuildLevel();
    if (buildings.empty()) {
        state.SkipWithError("navigation mesh failed to build");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("troop");
        go->transform()->position(buildings[static_cast<size_t>(i) % 26]);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = 3;
        // Start and destination never coincide: that would need 6i + 3 to be a multiple of 26, and
        // 6i + 3 is odd. Agent 0 goes from building 0 to 3, agent 1 from 1 to 10.
        a->SetDestination(buildings[static_cast<size_t>(i * 7 + 3) % 26]);
        agents.push_back(a);
    }
    // Warm the cache with every pair of buildings, so the frames below only walk.
    for (const Vec3& a : buildings)
        for (const Vec3& b : buildings) NavPathCache::Get(a, b);
    // Read after the warm-up, so that its searches are left out of the reported difference.
    const uint64_t searches = NavMesh::searchCount();
    NavSystem& nav = NavSystem::Get();
    // `k` carries over between frames: at 64 agents a frame, a pass over 10,000 takes 157 frames.
    // `trips` grows only when an agent is sent off again, which varies the destinations.
    size_t k = 0, trips = 0;
    for (auto _ : state) {
        Time::Advance(1.0 / 60.0);
        nav.Step();
        // A stripe of arrived troops sets off again from its building (a cached path).
        for (int j = 0; j < 64; ++j, k = (k + 1) % agents.size())
            if (!agents[k]->hasPath()) agents[k]->SetDestination(buildings[(k + ++trips) % 26]);
    }
    state.counters["searches_while_walking"] = static_cast<double>(NavMesh::searchCount() - searches);
    // Inverted rate: elapsed time over agent-frames, so a 2 ms frame with 10,000 agents shows as
    // 200 ns.
    state.counters["ns_per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_AgentsWalkCachedPaths)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PathSearch(benchmark::State& state) {
    Engine::Get().Reset();
    const std::vector<Vec3> buildings = BuildLevel();
    if (buildings.empty()) {
        state.SkipWithError("navigation mesh failed to build");
        return;
    }
    std::vector<Vec3> corners;
    size_t i = 0;
    for (auto _ : state) {
        const Vec3& a = buildings[i % 26];
        // 10i + 5 is odd too, so no search has equal ends; the 26 pairs then repeat.
        const Vec3& b = buildings[(i * 11 + 5) % 26];
        // Calls the search directly instead of through `NavPathCache`, which would answer repeated
        // pairs without searching.
        benchmark::DoNotOptimize(NavMesh::CalculatePath(a, b, corners));
        ++i;
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_PathSearch)->Unit(benchmark::kMicrosecond);

// The time covers all of `BuildLevel`, including placing obstacles and sampling building spots.
void BM_BuildLevelMesh(benchmark::State& state) {
    Engine::Get().Reset();
    for (auto _ : state) benchmark::DoNotOptimize(BuildLevel().size());
    Engine::Get().Reset();
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
