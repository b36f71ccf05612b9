/*
 * Owns the one current navigation mesh, builds it and answers position, area and path queries on
 * it. Build takes a packed tile from the tile cache or voxelizes a new one, then turns it into the
 * mesh. Queries fetch the mesh through CurrentNavMesh, which drops it once its scene is no longer
 * active, and snap their points to polygons with Nearest before asking Detour. Build and Clear
 * also empty the path cache, whose paths belong to the mesh being dropped.
 */
#include "platform/nav/nav_mesh.h"

#include <cmath>
#include <deque>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_path_cache.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_tile_cache.h"

namespace qv {

namespace {

// Sizes of the stack buffers in CalculatePath. A route through more polygons is cut off at this
// many and comes back as Partial, since its last polygon isn't the end's.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// A point this close (horizontally) to the mesh counts as on it.
constexpr float kOnMeshTolerance = 1e-3f;

// The counters outlive the mesh: Clear and a new Build leave them running, so each mesh gets a
// generation number of its own.
struct State {
    std::unique_ptr<NavMeshData> mesh;
    uint64_t searches = 0;
    uint64_t generations = 0;
    uint64_t groundsBuilt = 0;
};
State& S() {
    static State s;
    return s;
}

float HorizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The polygon under (or nearest to) p within the extents; 0 if none. The ground is flat, so points
// are put on its exact height rather than the voxelized one (a cell higher).
dtPolyRef Nearest(const NavMeshData& m, const Vec3& p, const float* ext, Vec3& nearest) {
    // Stays 0 when the search succeeds but finds no polygon in the box. Callers must test the
    // result before they use nearest, which then holds no usable point.
    dtPolyRef ref = 0;
    if (dtStatusFailed(m.query->findNearestPoly(&p.x, ext, &m.filter, &ref, &nearest.x))) return 0;
    nearest.y = m.input.groundMin.y;
    return ref;
}

}  // namespace

// The mesh is dropped here, at the first query after a scene change. The pointer is good until the
// next Build, Clear or scene change, so fetch it again instead of storing it.
NavMeshData* CurrentNavMesh() {
    State& s = S();
    if (s.mesh && s.mesh->scene != Engine::Get().activeScene()) s.mesh.reset();  // its scene is gone
    return s.mesh.get();
}

NavBuildResult NavMesh::Build(const NavMeshInput& input) {
    NavSystem::Get();  // so an engine reset drops the mesh too
    State& s = S();
    // Goes first, so that a failure in any later step leaves no mesh rather than the old one.
    s.mesh.reset();
    NavPathCache::Clear();
    std::unique_ptr<NavMeshData> data;
    // The same input gives the same ground: an earlier build's is loaded instead of voxelized again.
    NavTile tile;
    NavBuildResult r;
    if (!nav_tile_cache::Find(input, tile)) {
        ++s.groundsBuilt;
        r = PackNavTile(input, tile);
        // Returns before Keep, so a failed build isn't cached and the next call tries again.
        if (!r.ok()) return r;
        nav_tile_cache::Keep(input, tile);
    }
    // Loaded and freshly packed tiles both pass through here, so they become a mesh in the same
    // way.
    r = NavMeshFromTile(input, tile, data);
    if (!r.ok()) return r;
    data->scene = Engine::Get().activeScene();
    data->generation = ++s.generations;
    s.mesh = std::move(data);
    return r;
}

void NavMesh::SetCacheDir(const std::string& dir) { nav_tile_cache::SetDir(dir); }

void NavMesh::SetBakedDirs(const std::vector<std::string>& dirs) { nav_tile_cache::SetBakedDirs(dirs); }

void NavMesh::ForgetBuilt() { nav_tile_cache::ForgetMemory(); }

std::string NavMesh::CacheFileName(const NavMeshInput& input) { return nav_tile_cache::FileName(input); }

const std::vector<std::string>& NavMesh::CacheFilesUsed() { return nav_tile_cache::FilesUsed(); }

void NavMesh::Clear() {
    S().mesh.reset();
    NavPathCache::Clear();
}

bool NavMesh::IsBuilt() { return CurrentNavMesh() != nullptr; }

bool NavMesh::SamplePosition(const Vec3& p, float maxDistance, Vec3& out) {
    NavMeshData* m = CurrentNavMesh();
    // Written as a negation so that NaN is refused along with negative distances.
    if (!m || !(maxDistance >= 0)) return false;
    // The height keeps its usual extent, as maxDistance counts horizontally only.
    float ext[3] = {maxDistance, m->nearExtents[1], maxDistance};
    Vec3 nearest;
    // The search box is square, so its corners reach too far: with maxDistance 1, a point 0.9 off
    // in both x and z is 1.27 away and is refused. out is left as it was on failure.
    if (!Nearest(*m, p, ext, nearest) || HorizontalDistance(nearest, p) > maxDistance) return false;
    out = nearest;
    return true;
}

// Searches with the usual, wider extents and then measures how far the point had to move; a point
// on the mesh stays in place.
bool NavMesh::IsOnMesh(const Vec3& p) {
    NavMeshData* m = CurrentNavMesh();
    if (!m) return false;
    Vec3 nearest;
    return Nearest(*m, p, m->nearExtents, nearest) && HorizontalDistance(nearest, p) <= kOnMeshTolerance;
}

int NavMesh::AreaAt(const Vec3& p) {
    NavMeshData* m = CurrentNavMesh();
    if (!m) return -1;
    Vec3 nearest;
    const dtPolyRef ref = Nearest(*m, p, m->nearExtents, nearest);
    unsigned char area = 0;
    if (!ref || dtStatusFailed(m->mesh->getPolyArea(ref, &area))) return -1;
    return area;
}

// Both ends are snapped to the mesh first, so the corners start and end at the snapped points, not
// at from and to. They stay empty when an end is off the mesh; without a mesh they are the
// straight line, and no search is counted.
NavPathStatus NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, uint64_t avoid) {
    corners.clear();
    NavMeshData* m = CurrentNavMesh();
    if (!m) {
        corners = {from, to};
        return NavPathStatus::NoMesh;
    }
    ++S().searches;
    Vec3 start, end;
    dtPolyRef startRef = Nearest(*m, from, m->nearExtents, start);
    if (!startRef) return NavPathStatus::StartOffMesh;
    dtPolyRef endRef = Nearest(*m, to, m->nearExtents, end);
    if (!endRef) return NavPathStatus::EndOffMesh;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // A copy, so the raised costs end with this call and don't leak into other queries.
    dtQueryFilter filter = m->filter;
    // Bit 0 is ignored, as area 0 is the plain ground. With avoid = 10 (bits 1 and 3), areas 1 and
    // 3 cost 1000 times their length, so 2 units across one weigh as much as 2000 on plain ground.
    for (int a = 1; a <= kNavMaxArea; ++a)
        if ((avoid >> a) & 1u) filter.setAreaCost(a, kNavAvoidedAreaCost);
    dtStatus st = m->query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return NavPathStatus::EndOffMesh;
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
    if (partial) {
        // The requested end lies outside the polygons found, so the path is aimed at the nearest
        // point of the last one.
        Vec3 closest = end;
        m->query->closestPointOnPoly(polys[npolys - 1], &end.x, &closest.x, nullptr);
        end = {closest.x, m->input.groundMin.y, closest.z};
    }
    float pts[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(m->query->findStraightPath(&start.x, &end.x, polys, npolys, pts, nullptr, nullptr, &n,
                                                   kMaxCorners)) ||
        n == 0) {
        corners = {start, end};
    } else {
        corners.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) corners.emplace_back(pts[i * 3], m->input.groundMin.y, pts[i * 3 + 2]);
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Runs a full search, which searchCount includes. A Partial path counts as no path.
bool NavMesh::PathExists(const Vec3& a, const Vec3& b) {
    std::vector<Vec3> corners;
    NavPathStatus st = CalculatePath(a, b, corners);
    return st == NavPathStatus::Complete || st == NavPathStatus::NoMesh;
}

// One flood from the first point serves all points, instead of a path search for each pair.
// Without a mesh or points the result is ok. The first point off the mesh ends the check, with
// only from filled in.
NavReachability NavMesh::CheckReachable(const std::vector<NavPoint>& points) {
    NavReachability r;
    NavMeshData* m = CurrentNavMesh();
    if (!m || points.empty()) return r;
    std::vector<dtPolyRef> refs(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec3 nearest;
        refs[i] = Nearest(*m, points[i].position, m->nearExtents, nearest);
        if (!refs[i]) {
            r.ok = false;
            r.from = points[i].name;
            r.message = Format("'%s' at (%.2f, %.2f, %.2f) is not on the walkable ground", points[i].name.c_str(),
                               points[i].position.x, points[i].position.y, points[i].position.z);
            return r;
        }
    }
    // Flood the polygon graph from the first point; links are two-way on one tile, so whatever the
    // flood misses cannot reach the first point, nor it them.
    std::unordered_set<dtPolyRef> seen{refs[0]};
    std::deque<dtPolyRef> open{refs[0]};
    while (!open.empty()) {
        dtPolyRef ref = open.front();
        open.pop_front();
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(m->mesh->getTileAndPolyByRef(ref, &tile, &poly))) continue;
        for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
            dtPolyRef next = tile->links[l].ref;
            // Marked as seen when queued, so a polygon enters the queue at most once and the flood
            // ends even where links form loops.
            if (next && seen.insert(next).second) open.push_back(next);
        }
    }
    // The pair named has points[0] as its first member: if only the third of three points is cut
    // off, it is the first and the third.
    for (size_t i = 1; i < points.size(); ++i) {
        if (seen.count(refs[i])) continue;
        r.ok = false;
        r.from = points[0].name;
        r.to = points[i].name;
        r.message = Format("no walkable path between '%s' and '%s'", points[0].name.c_str(), points[i].name.c_str());
        return r;
    }
    return r;
}

uint64_t NavMesh::searchCount() { return S().searches; }

uint64_t NavMesh::groundsBuilt() { return S().groundsBuilt; }

}  // namespace qv
