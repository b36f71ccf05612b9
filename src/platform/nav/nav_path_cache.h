#pragma once
// Paths shared between agents: one search per pair of places (start and end quantized) and areas
// avoided, one snap per off-mesh destination and one area per place (internal to the navigation
// library).
#include <memory>

#include "platform/core/math.h"
#include "platform/nav/nav_path.h"

namespace qv {

class NavPathCache {
public:
    /// Grid step of the cache keys, in world units.
    static constexpr float kQuantum = 0.25f;

    /// The shared path between the places of from and to that goes round the areas in `avoid` (bit a
    /// for area a, as NavMesh::CalculatePath takes it); searched on the first request only.
    static std::shared_ptr<const NavPath> Get(const Vec3& from, const Vec3& to, uint64_t avoid = 0);
    /// The point an agent should walk to for target: target itself when it is on the mesh (or there is
    /// no mesh), else the nearest mesh point, logged once per target. False when the mesh is nowhere near.
    static bool SnapDestination(const Vec3& target, Vec3& out);
    /// NavMesh::AreaAt(p), looked up once per exact point: the streams of troops leave from and walk to
    /// the same few places.
    static int AreaAt(const Vec3& p);
    static void Clear();
    static size_t size();
};

}  // namespace qv
