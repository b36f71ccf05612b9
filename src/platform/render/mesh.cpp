/*
 * Manages a mesh's identity, version and bounds. Both constructors draw a fresh id from a shared
 * atomic counter, while assignment and MarkChanged keep the id and raise the version.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace qv {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : id_(g_nextMeshId.fetch_add(1)) {}

Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), colors(o.colors), tints(o.tints), indices(o.indices),
      boundsMin(o.boundsMin), boundsMax(o.boundsMax), id_(g_nextMeshId.fetch_add(1)) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    colors = o.colors;
    tints = o.tints;
    indices = o.indices;
    boundsMin = o.boundsMin;
    boundsMax = o.boundsMax;
    ++version_;
    return *this;
}

void Mesh::MarkChanged() {
    if (positions.empty()) {
        // RenderQueue's culling reads all-zero bounds as unknown and lets the mesh through.
        boundsMin = boundsMax = Vec3(0);
    } else {
        // Starting from a vertex keeps the origin out: x from 2 to 5 gives 2..5, not 0..5.
        boundsMin = boundsMax = positions[0];
        for (const Vec3& p : positions) {
            boundsMin = glm::min(boundsMin, p);
            boundsMax = glm::max(boundsMax, p);
        }
    }
    ++version_;
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (normals.size() != n || colors.size() != n || tints.size() != n || indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

}  // namespace qv
