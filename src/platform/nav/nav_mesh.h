#pragma once
// The walkable ground of a level: a navigation mesh built with Recast when the scene loads, and path
// queries on it with Detour. One mesh at a time, tied to the scene that built it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace qv {

/// A box that blocks walking where its footprint meets the ground; yaw turns it about the y axis.
struct NavBox {
    Vec3 center{0};
    Vec3 size{1};
    float yawDegrees = 0;
};

/// An upright cylinder that blocks walking; center is the middle of its axis.
struct NavCylinder {
    Vec3 center{0};
    float radius = 0.5f;
    float height = 1;
};

/// The highest area a patch of ground can be marked as; 0 is the plain ground.
constexpr int kNavMaxArea = 62;
/// How many times its length a walk across an avoided area costs: enough that a path goes a long way
/// round rather than cross one, and still crosses where there is no way round.
constexpr float kNavAvoidedAreaCost = 1000;

/// A round patch of the ground marked as an area of its own (1 to kNavMaxArea). It stays walkable;
/// the whole disc lies inside the marked area.
struct NavArea {
    Vec3 center{0};
    float radius = 1;
    int area = 1;
};

/// What a level gives to build its mesh: a ground rectangle (at groundMin.y), obstacles and areas.
struct NavMeshInput {
    Vec3 groundMin{-10, 0, -10};
    Vec3 groundMax{10, 0, 10};
    std::vector<NavBox> boxes;
    std::vector<NavCylinder> cylinders;
    /// Where two patches meet, the later one's area holds.
    std::vector<NavArea> areas;
    /// Agents keep this far from obstacles and from the ground's edge.
    float agentRadius = 0.2f;
    float agentHeight = 1.0f;
    float maxClimb = 0.3f;
    /// Voxel size; raised automatically for very large grounds.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
};

enum class NavBuildStatus { Ok, InvalidInput, BuildFailed };

struct NavBuildResult {
    NavBuildStatus status = NavBuildStatus::Ok;
    std::string message;
    int polygons = 0;
    bool ok() const { return status == NavBuildStatus::Ok; }
};

enum class NavPathStatus {
    Complete,
    Partial,     // the end cannot be reached; the path stops at the nearest reachable point
    StartOffMesh,
    EndOffMesh,
    NoMesh,      // no mesh built: a straight line
};

/// A named point for the reachability check (a building's id and position).
struct NavPoint {
    std::string name;
    Vec3 position{0};
};

struct NavReachability {
    bool ok = true;
    std::string from, to;  // the first pair found that cannot reach each other
    std::string message;
};

class NavMesh {
public:
    /// Builds the mesh for the active scene, replacing any earlier one. On failure no mesh is kept.
    /// An input built before (in this run, or in an earlier one with the same cache folder) loads the
    /// ground that build made.
    static NavBuildResult Build(const NavMeshInput& input);
    /// The folder where built grounds are kept between runs; empty keeps them for this run only.
    static void SetCacheDir(const std::string& dir);
    /// Folders of grounds built ahead with the game's data (read only): an input found there loads.
    static void SetBakedDirs(const std::vector<std::string>& dirs);
    /// Forgets the grounds kept for this run (the folder's stay), as a new run starts.
    static void ForgetBuilt();
    /// The file in the cache folder a build of this input is kept under.
    static std::string CacheFileName(const NavMeshInput& input);
    /// The cache folder's files found or written since SetCacheDir.
    static const std::vector<std::string>& CacheFilesUsed();
    static void Clear();
    /// True while a mesh built for the active scene exists.
    static bool IsBuilt();

    /// Nearest point on the mesh within maxDistance (horizontally) of p.
    static bool SamplePosition(const Vec3& p, float maxDistance, Vec3& out);
    /// True when p lies on the walkable ground (within a small tolerance horizontally).
    static bool IsOnMesh(const Vec3& p);

    /// The area of the ground under (or nearest to) p: 0 for the plain ground, a patch's area, or -1
    /// when no ground is near.
    static int AreaAt(const Vec3& p);

    /// Searches a path; corners run from the start to the end point (both included). The areas whose
    /// bit is set in `avoid` are crossed only where there is no way round them.
    static NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                                       uint64_t avoid = 0);
    /// True when a complete walkable path joins a and b (always true without a mesh).
    static bool PathExists(const Vec3& a, const Vec3& b);
    /// Checks that all points can reach each other; names the first pair that cannot. Points off the
    /// walkable ground are reported too.
    static NavReachability CheckReachable(const std::vector<NavPoint>& points);

    /// Path searches run so far (the path cache shares the rest).
    static uint64_t searchCount();
    /// Grounds voxelized so far: builds whose input was found neither in memory nor in a folder.
    static uint64_t groundsBuilt();
};

}  // namespace qv
