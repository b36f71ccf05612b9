/*
 * Remembers planned paths, snapped destinations and area numbers for the current mesh, so agents
 * that ask the same question share one search and one warning. Lookups start with Sync, which
 * empties all three maps when the mesh generation has changed. Paths are found by rounded end
 * points plus the avoided areas, the other two by the exact bits of a point. A map that reaches
 * its limit is emptied whole before the next insert. The shared state has no lock, so calls from
 * different threads must not overlap.
 */
#include "platform/nav/nav_path_cache.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_data.h"

namespace qv {

namespace {

// Bounded so that agents sent to many one-off places (bounced troops) cannot grow it without limit;
// agents keep their shared paths when it is emptied.
constexpr size_t kMaxEntries = 8192;

// Both ends in whole quanta, start first. The avoid mask belongs to the key because the same trip
// can take another route when other areas are avoided.
struct Key {
    int32_t v[6];
    uint64_t avoid;
    bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof v) == 0 && avoid == o.avoid; }
};
struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
        uint64_t h = 1469598103934665603ull;
        // Folding the values in one after another makes their order count, so a trip and its
        // return normally hash apart. The unsigned cast keeps a negative value from filling the
        // upper half of the hash with ones.
        for (int32_t x : k.v) h = (h ^ static_cast<uint32_t>(x)) * 1099511628211ull;
        h = (h ^ k.avoid) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
// Rounds to the nearest quantum: 2.6 quanta give 3. The clamp comes before the cast because
// converting a float outside the int range is undefined; NaN and infinity become 0.
int32_t Quantize(float x) {
    float q = std::round(x / NavPathCache::kQuantum);
    return std::isfinite(q) ? static_cast<int32_t>(std::fmax(-2e9f, std::fmin(2e9f, q))) : 0;
}
// Compares bits, not values: 0 and -0 are separate entries, and a NaN matches itself, so it can be
// found again.
struct BitsKey {
    uint32_t v[3];
    bool operator==(const BitsKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
struct BitsHash {
    size_t operator()(const BitsKey& k) const noexcept {
        return (static_cast<size_t>(k.v[0]) * 73856093u) ^ (static_cast<size_t>(k.v[1]) * 19349663u) ^
               (static_cast<size_t>(k.v[2]) * 83492791u);
    }
};
// When ok is false, point is still the untouched target.
struct Snap {
    bool ok;
    Vec3 point;
};

struct State {
    std::unordered_map<Key, std::shared_ptr<const NavPath>, KeyHash> paths;
    std::unordered_map<BitsKey, Snap, BitsHash> snaps;  // by the exact target
    std::unordered_map<BitsKey, int, BitsHash> areas;   // by the exact point
    const NavMeshData* mesh = nullptr;
    uint64_t generation = 0;  // of the mesh the entries belong to (0: none)
};
State& S() {
    static State s;
    return s;
}
// Entries of another mesh (or of none) are dropped on first use.
void Sync() {
    State& s = S();
    const NavMeshData* now = CurrentNavMesh();
    uint64_t gen = now ? now->generation : 0;
    // The pointer is refreshed on every call, but only the generation decides whether entries are
    // stale: a new mesh may sit at the old one's address.
    s.mesh = now;
    if (gen != s.generation) {
        s.paths.clear();
        s.snaps.clear();
        s.areas.clear();
        s.generation = gen;
    }
}

}  // namespace

std::shared_ptr<const NavPath> NavPathCache::Get(const Vec3& from, const Vec3& to, uint64_t avoid) {
    Sync();
    State& s = S();
    Key k{{Quantize(from.x), Quantize(from.y), Quantize(from.z), Quantize(to.x), Quantize(to.y), Quantize(to.z)},
          avoid};
    // A hit may have been planned from slightly different ends in the same quanta. That works
    // because the path keeps only inner corners and each agent adds its own ends.
    if (auto it = s.paths.find(k); it != s.paths.end()) return it->second;
    auto path = std::make_shared<NavPath>();
    std::vector<Vec3> corners;
    path->status = NavMesh::CalculatePath(from, to, corners, avoid);
    // Off-mesh results are not stored, so the next request plans again.
    if (path->status == NavPathStatus::StartOffMesh || path->status == NavPathStatus::EndOffMesh) return nullptr;
    // Start, a, b, end leaves a, b. With two corners or fewer nothing lies between, and the agent
    // walks straight to its end.
    if (corners.size() > 2) path->interior.assign(corners.begin() + 1, corners.end() - 1);
    path->partialEnd = corners.empty() ? to : corners.back();
    if (s.paths.size() >= kMaxEntries) s.paths.clear();
    s.paths.emplace(k, path);
    return path;
}

bool NavPathCache::SnapDestination(const Vec3& target, Vec3& out) {
    Sync();
    State& s = S();
    // Without a mesh every target is accepted as it is and nothing is stored.
    if (!s.mesh) {
        out = target;
        return true;
    }
    BitsKey k;
    // Reads x, y and z in one copy, which relies on Vec3 being three packed floats.
    std::memcpy(k.v, &target.x, sizeof k.v);
    if (auto it = s.snaps.find(k); it != s.snaps.end()) {
        out = it->second.point;
        return it->second.ok;
    }
    Snap snap{true, target};
    if (!NavMesh::IsOnMesh(target)) {
        Vec3 nearest;
        // The larger half extent serves both axes, so the search covers the whole ground.
        float far = std::fmax(s.mesh->wideExtents[0], s.mesh->wideExtents[2]);
        if (NavMesh::SamplePosition(target, far, nearest)) {
            snap.point = nearest;
            QV_LOG_WARN("navigation: destination (%.2f, %.2f, %.2f) is off the walkable ground; walking to "
                        "the nearest point (%.2f, %.2f, %.2f)",
                        target.x, target.y, target.z, nearest.x, nearest.y, nearest.z);
        } else {
            snap.ok = false;
            QV_LOG_WARN("navigation: destination (%.2f, %.2f, %.2f) is nowhere near the walkable ground",
                        target.x, target.y, target.z);
        }
    }
    if (s.snaps.size() >= kMaxEntries) s.snaps.clear();
    // Failures are stored too, so a repeated bad target neither searches nor warns again until the
    // map is emptied.
    s.snaps.emplace(k, snap);
    out = snap.point;
    return snap.ok;
}

int NavPathCache::AreaAt(const Vec3& p) {
    Sync();
    State& s = S();
    BitsKey k;
    std::memcpy(k.v, &p.x, sizeof k.v);
    if (auto it = s.areas.find(k); it != s.areas.end()) return it->second;
    const int area = NavMesh::AreaAt(p);
    if (s.areas.size() >= kMaxEntries) s.areas.clear();
    // A negative answer is kept like any other; SetDestination then leaves the avoid mask
    // unchanged for that point.
    s.areas.emplace(k, area);
    return area;
}

void NavPathCache::Clear() {
    State& s = S();
    s.paths.clear();
    s.snaps.clear();
    s.areas.clear();
    s.mesh = nullptr;
    // Zero matches the state without a mesh, so the next Sync adopts whatever mesh is current.
    s.generation = 0;
}

size_t NavPathCache::size() {
    // Syncing first keeps paths of a replaced mesh out of the count.
    Sync();
    return S().paths.size();
}

}  // namespace qv
