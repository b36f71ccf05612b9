#pragma once
// The built mesh and its query object (internal to the navigation library; includes Detour).
#include <cstdint>
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_mesh.h"

namespace qv {

struct NavMeshData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavMeshInput input;
    int scene = 0;
    /// Distinct for every build, so caches can tell meshes apart.
    uint64_t generation = 0;
    int polygons = 0;
    /// Half extents of a search for the polygon under a point.
    float nearExtents[3] = {0.5f, 2.f, 0.5f};
    /// Half extents that cover the whole ground (nearest point anywhere).
    float wideExtents[3] = {1, 2, 1};

    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

/// The packed walkable ground of one input, as Detour loads it.
struct NavTile {
    std::vector<unsigned char> bytes;
    int polygons = 0;
};

/// Runs Recast and Detour on the input; on success out holds the mesh.
NavBuildResult BuildNavMeshData(const NavMeshInput& input, std::unique_ptr<NavMeshData>& out);
/// The Recast half: voxelizes the input and packs its polygons.
NavBuildResult PackNavTile(const NavMeshInput& input, NavTile& tile);
/// The Detour half: a mesh and its query over a packed tile of the same input.
NavBuildResult NavMeshFromTile(const NavMeshInput& input, const NavTile& tile, std::unique_ptr<NavMeshData>& out);
/// The voxel size a build of this input uses.
float NavCellSize(const NavMeshInput& input);
/// The mesh of the active scene, or null.
NavMeshData* CurrentNavMesh();

}  // namespace qv
