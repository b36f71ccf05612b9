/*
 * Turns a flat ground rectangle, its box and cylinder obstacles and its numbered areas into a
 * Detour mesh with a query, in two halves. PackNavTile checks the input, voxelizes the ground,
 * cuts and erodes it, marks the areas and packs the polygons into bytes. NavMeshFromTile copies
 * those bytes into a mesh and sizes the search boxes for it, so it needs the input the tile was
 * packed from. BuildNavMeshData chains the two. A failed stage ends the build through Fail, and
 * the caller's pointer is filled only at the very end, so it stays null on failure.
 */
#include <Recast.h>

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_data.h"

namespace qv {

namespace {

// PackNavTile sets this flag on every polygon and the query's filter asks for it; a polygon
// without it would be invisible to searches.
constexpr unsigned short kWalkFlag = 1;
// Very large grounds get coarser cells so a build stays within memory and time.
constexpr float kMaxCellsPerSide = 1500;

// Owns the Recast intermediates of one build.
struct Intermediates {
    // All start null because a build can return after any stage, and the destructor then runs over
    // the ones not reached yet; Recast's free functions accept null.
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~Intermediates() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The message is logged before it is moved into the result, which leaves the string unspecified.
NavBuildResult Fail(NavBuildStatus status, std::string message) {
    QV_LOG_ERROR("navigation mesh: %s", message.c_str());
    NavBuildResult r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

// Footprint of a box as a convex polygon (x, y, z triples).
std::vector<float> BoxFootprint(const NavBox& b) {
    // A positive yaw turns +z towards +x, the same sense as an agent's facing. At 90 degrees the
    // corner (2, 1) lands at (1, -2) from the centre.
    float yaw = glm::radians(b.yawDegrees);
    float c = std::cos(yaw), s = std::sin(yaw);
    // A negative size counts as its magnitude; otherwise one negative side would reverse the
    // corner order.
    float hx = std::fabs(b.size.x) * 0.5f, hz = std::fabs(b.size.z) * 0.5f;
    const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
    std::vector<float> v;
    // Counter-clockwise seen from above, as Recast expects.
    for (int i = 3; i >= 0; --i) {
        float x = corners[i][0], z = corners[i][1];
        // Only x and z shape the cut: the height range goes to Recast separately, so the centre's
        // y is just a filler.
        v.insert(v.end(), {b.center.x + x * c + z * s, b.center.y, b.center.z - x * s + z * c});
    }
    return v;
}

std::vector<float> CylinderFootprint(const NavCylinder& cy) {
    constexpr int kSides = 16;
    // Circumscribed polygon, so the circle is inside the blocked area.
    float r = std::fabs(cy.radius) / std::cos(3.14159265f / kSides);
    std::vector<float> v;
    // With 16 sides the corners lie at about 1.02 times the radius, which puts the middle of each
    // side exactly on the circle.
    for (int i = kSides - 1; i >= 0; --i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / kSides;
        v.insert(v.end(), {cy.center.x + r * std::cos(a), cy.center.y, cy.center.z + r * std::sin(a)});
    }
    return v;
}

}  // namespace

// The longer side decides. A ground 3000 units long needs cells of at least 3000 / 1500 = 2, so a
// requested 0.3 becomes 2; at 300 units the floor is 0.2 and 0.3 stands. The two corners may come
// in any order.
float NavCellSize(const NavMeshInput& in) {
    const Vec3 gmin = glm::min(in.groundMin, in.groundMax), gmax = glm::max(in.groundMin, in.groundMax);
    return std::max(in.cellSize, std::max(gmax.x - gmin.x, gmax.z - gmin.z) / kMaxCellsPerSide);
}

// The old mesh is released before the build starts, so a failed rebuild leaves none rather than
// the previous one.
NavBuildResult BuildNavMeshData(const NavMeshInput& in, std::unique_ptr<NavMeshData>& out) {
    out.reset();
    NavTile tile;
    NavBuildResult r = PackNavTile(in, tile);
    if (!r.ok()) return r;
    return NavMeshFromTile(in, tile, out);
}

// The order of the cuts matters: obstacles, then erosion, then areas, then regions. The tile is
// emptied first and filled last, so a failure leaves it empty.
NavBuildResult PackNavTile(const NavMeshInput& in, NavTile& tile) {
    tile = {};
    Vec3 gmin = glm::min(in.groundMin, in.groundMax), gmax = glm::max(in.groundMin, in.groundMax);
    if (!Finite(gmin) || !Finite(gmax) || gmax.x - gmin.x <= 0 || gmax.z - gmin.z <= 0)
        return Fail(NavBuildStatus::InvalidInput, "the ground rectangle is empty or not finite");
    // The comparisons are negated so that NaN, which fails every comparison, is rejected too.
    // Radius and climb may be zero.
    if (!(in.cellSize > 0) || !(in.cellHeight > 0) || !(in.agentRadius >= 0) || !(in.agentHeight > 0) ||
        !(in.maxClimb >= 0))
        return Fail(NavBuildStatus::InvalidInput, "cell sizes and agent sizes must be positive");
    // The ground is level at the first corner's height; the second corner's y does not tilt or
    // raise it.
    const float groundY = in.groundMin.y;

    rcConfig cfg{};
    cfg.cs = NavCellSize(in);
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = 45;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With cells 0.2 high, a height of 1.9 becomes 10 cells and a
    // climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    // Twelve world units, counted in cells: 48 at a cell size of 0.25. Cells larger than 12 give
    // 0, which turns edge splitting off.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both limits count cells, so they grow with the cell size. At 0.5 units per cell, an isolated
    // patch under 16 square units is dropped and regions under 100 are merged into neighbours
    // where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also the most vertices Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Room above and below the ground for the heightfield's vertical range.
    const float pad = in.agentHeight + in.maxClimb + 1;
    cfg.bmin[0] = gmin.x;
    cfg.bmin[1] = groundY - pad;
    cfg.bmin[2] = gmin.z;
    cfg.bmax[0] = gmax.x;
    cfg.bmax[1] = groundY + pad;
    cfg.bmax[2] = gmax.z;
    // Here height is the number of cells along z, not upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's own logging and timers; failures are reported through Fail instead.
    rcContext ctx(false);
    Intermediates im;
    im.hf = rcAllocHeightfield();
    if (!im.hf || !rcCreateHeightfield(&ctx, *im.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(NavBuildStatus::BuildFailed, "out of memory for the heightfield");

    // The corners are wound so that both normals point up. Reversed, the slope test would find no
    // walkable triangle and the ground would come out empty.
    const float verts[] = {gmin.x, groundY, gmin.z, gmin.x, groundY, gmax.z,
                           gmax.x, groundY, gmax.z, gmax.x, groundY, gmin.z};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    unsigned char areas[2] = {0, 0};
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, 4, tris, 2, areas);
    if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *im.hf, cfg.walkableClimb))
        return Fail(NavBuildStatus::BuildFailed, "could not rasterize the ground");
    // These filters work on the solid spans, so they must run before the compact heightfield,
    // which keeps only the open space above them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *im.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *im.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *im.hf);

    im.chf = rcAllocCompactHeightfield();
    if (!im.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *im.hf, *im.chf))
        return Fail(NavBuildStatus::BuildFailed, "could not build the compact heightfield");

    // Obstacles cut holes before erosion, so agents keep their radius away from them too. An obstacle
    // that floats lower than an agent's height above the ground still blocks.
    auto mark = [&](const std::vector<float>& poly, float bottom, float top) {
        // Lowering the bottom by the agent's height is what catches overhangs. For a height of 2
        // over ground at 0, a beam starting at 1.5 is marked from -0.5 and blocks, while one
        // starting at 3 is marked from 1 and leaves the ground open.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), bottom - in.agentHeight, top,
                             RC_NULL_AREA, *im.chf);
    };
    // A bad obstacle costs only itself; the build goes on without it.
    for (const NavBox& b : in.boxes) {
        if (!Finite(b.center) || !Finite(b.size) || !std::isfinite(b.yawDegrees)) {
            QV_LOG_WARN("navigation mesh: skipping an obstacle box that is not finite");
            continue;
        }
        float h = std::fabs(b.size.y) * 0.5f;
        mark(BoxFootprint(b), b.center.y - h, b.center.y + h);
    }
    for (const NavCylinder& c : in.cylinders) {
        if (!Finite(c.center) || !std::isfinite(c.radius) || !std::isfinite(c.height)) {
            QV_LOG_WARN("navigation mesh: skipping an obstacle cylinder that is not finite");
            continue;
        }
        float h = std::fabs(c.height) * 0.5f;
        mark(CylinderFootprint(c), c.center.y - h, c.center.y + h);
    }
    // After this the agent can be treated as a point: any spot left on the mesh keeps its centre
    // about a radius from walls and ground edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *im.chf))
        return Fail(NavBuildStatus::BuildFailed, "could not erode the walkable area");
    // Areas are marked on what is left to walk. The marked cells (those whose centre is inside) and
    // the simplified outline can each fall short of the disc by a cell or so: grow it by that much.
    const float grow = cfg.cs * (1 + cfg.maxSimplificationError);
    // Where areas overlap, the later one wins. Cells already cut away stay unwalkable, and number
    // 0 is refused because it means plain ground.
    for (const NavArea& a : in.areas) {
        if (!Finite(a.center) || !std::isfinite(a.radius) || a.area < 1 || a.area > kNavMaxArea) {
            QV_LOG_WARN("navigation mesh: skipping a ground area that is not finite or numbered outside 1..%d",
                        kNavMaxArea);
            continue;
        }
        // The cylinder spans the heightfield's whole vertical range, so the area's own y plays no
        // part. With cells of 0.5 the growth is 1.15, and a radius of 3 is marked as 4.15.
        const float bottom[3] = {a.center.x, groundY - pad, a.center.z};
        rcMarkCylinderArea(&ctx, bottom, std::fabs(a.radius) + grow, 2 * pad, static_cast<unsigned char>(a.area),
                           *im.chf);
    }
    if (!rcBuildDistanceField(&ctx, *im.chf))
        return Fail(NavBuildStatus::BuildFailed, "could not build the distance field");
    // Regions are grown from the distance field, so that must come first. They do not cross from
    // one area number to another, which gives a marked patch polygons of its own.
    if (!rcBuildRegions(&ctx, *im.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(NavBuildStatus::BuildFailed, "could not build regions");

    im.cset = rcAllocContourSet();
    if (!im.cset || !rcBuildContours(&ctx, *im.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *im.cset))
        return Fail(NavBuildStatus::BuildFailed, "could not build contours");
    im.pmesh = rcAllocPolyMesh();
    if (!im.pmesh || !rcBuildPolyMesh(&ctx, *im.cset, cfg.maxVertsPerPoly, *im.pmesh))
        return Fail(NavBuildStatus::BuildFailed, "could not build the polygon mesh");
    im.dmesh = rcAllocPolyMeshDetail();
    if (!im.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *im.pmesh, *im.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *im.dmesh))
        return Fail(NavBuildStatus::BuildFailed, "could not build the detail mesh");
    // Detour would refuse an empty mesh as well; checking here gives the real reason.
    if (im.pmesh->npolys == 0)
        return Fail(NavBuildStatus::BuildFailed, "no walkable ground is left once obstacles are cut out");

    // Every polygon left is walkable; the plain ground is area 0, a marked patch keeps its number.
    for (int i = 0; i < im.pmesh->npolys; ++i) {
        if (im.pmesh->areas[i] == RC_WALKABLE_AREA) im.pmesh->areas[i] = 0;
        im.pmesh->flags[i] = kWalkFlag;
    }

    // The parameters only borrow the Recast arrays. Packing copies them, so they must live until
    // dtCreateNavMeshData returns and may go afterwards.
    dtNavMeshCreateParams p{};
    p.verts = im.pmesh->verts;
    p.vertCount = im.pmesh->nverts;
    p.polys = im.pmesh->polys;
    p.polyAreas = im.pmesh->areas;
    p.polyFlags = im.pmesh->flags;
    p.polyCount = im.pmesh->npolys;
    p.nvp = im.pmesh->nvp;
    p.detailMeshes = im.dmesh->meshes;
    p.detailVerts = im.dmesh->verts;
    p.detailVertsCount = im.dmesh->nverts;
    p.detailTris = im.dmesh->tris;
    p.detailTriCount = im.dmesh->ntris;
    // Agent sizes go in as world units here, not as the rounded cell counts used above.
    p.walkableHeight = in.agentHeight;
    p.walkableRadius = in.agentRadius;
    p.walkableClimb = in.maxClimb;
    // Vertices are stored as cell offsets from this corner, so the bounds must be the polygon
    // mesh's own, together with the same cell sizes.
    rcVcopy(p.bmin, im.pmesh->bmin);
    rcVcopy(p.bmax, im.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size))
        return Fail(NavBuildStatus::BuildFailed, "could not pack the navigation data (too many vertices?)");

    // Copied out so that the tile holds no Detour memory and can be loaded more than once.
    tile.bytes.assign(data, data + size);
    dtFree(data);
    tile.polygons = im.pmesh->npolys;
    NavBuildResult r;
    r.polygons = tile.polygons;
    r.message = "ok";
    return r;
}

NavBuildResult NavMeshFromTile(const NavMeshInput& in, const NavTile& tile, std::unique_ptr<NavMeshData>& out) {
    out.reset();
    const Vec3 gmin = glm::min(in.groundMin, in.groundMax), gmax = glm::max(in.groundMin, in.groundMax);
    // The mesh owns its own copy, freed the way Detour frees it.
    const int size = static_cast<int>(tile.bytes.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM));
    if (!data) return Fail(NavBuildStatus::BuildFailed, "out of memory for the navigation data");
    std::copy(tile.bytes.begin(), tile.bytes.end(), data);
    auto result = std::make_unique<NavMeshData>();
    result->mesh = dtAllocNavMesh();
    // The mesh owns the data only once init succeeds.
    if (!result->mesh || dtStatusFailed(result->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail(NavBuildStatus::BuildFailed, "could not initialise the navigation mesh");
    }
    // From here on the result's destructor frees the mesh and its bytes on failure. The query's
    // 4096 is the most search nodes it can hold at once.
    result->query = dtAllocNavMeshQuery();
    if (!result->query || dtStatusFailed(result->query->init(result->mesh, 4096)))
        return Fail(NavBuildStatus::BuildFailed, "could not initialise the path query");
    result->filter.setIncludeFlags(kWalkFlag);
    result->filter.setExcludeFlags(0);
    result->input = in;
    result->polygons = tile.polygons;
    // Erosion sets the mesh back from walls by the radius, so a point beside a wall must still
    // find it. A radius of 0.5 with cells of 0.25 gives 0.5 + 0.5 + 0.25 = 1.25.
    const float near = in.agentRadius + NavCellSize(in) * 2 + 0.25f;
    const float up = in.agentHeight + in.maxClimb;
    result->nearExtents[0] = result->nearExtents[2] = near;
    result->nearExtents[1] = up;
    // These are half extents, yet they take the full side: a search centred on one edge must reach
    // the opposite one.
    result->wideExtents[0] = (gmax.x - gmin.x) + 1;
    result->wideExtents[1] = up;
    result->wideExtents[2] = (gmax.z - gmin.z) + 1;

    NavBuildResult r;
    r.polygons = result->polygons;
    r.message = "ok";
    // Scene and generation are still 0 here, and the path cache reads generation 0 as no mesh, so
    // the mesh needs its own number before agents use it.
    out = std::move(result);
    return r;
}

}  // namespace qv
