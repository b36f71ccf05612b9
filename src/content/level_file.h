#pragma once
// The level file (assets/levels/NN.json): one battlefield, read and checked before a scene is built
// from it. Every message names the file and the field.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace qv::content {

/// A watchtower's range volume.
struct TowerRange {
    float interval = 1.0f;  // seconds between two shots
    float radius = 5.0f;
};

struct LevelBuilding {
    int id = 0;
    std::string kind;  // "castle", "barracks", "stable", "blacksmith", "pagoda"
    std::string team;  // "red", "yellow", "green", "blue" or the neutral name
    int level = 1;
    double garrison = 0;
    Vec2 position{0};  // x, z on the ground
    std::string initialClip = "horn";
    std::string mobileClip = "march";  // "gallop" for stables unless the file says otherwise
    TowerRange range;  // watchtowers only
};

/// A block that troops walk around (rock, pond, wall).
struct LevelObstacle {
    std::string kind = "rock";
    Vec2 position{0};
    Vec2 size{1, 1};
    float height = 1;
};

/// Scenery that blocks nothing.
struct LevelDecoration {
    std::string kind = "tree";
    Vec2 position{0};
    float scale = 1;
};

struct LevelCamera {
    Vec3 position{0, 30, -16};
    Vec3 lookAt{0};
    float fov = 40;  // vertical field of view in degrees
};

struct LevelData {
    int number = 0;
    std::string theme = "forest";
    Vec2 ground{40, 24};  // width (x) and depth (z), centred on the origin
    LevelCamera camera;
    std::vector<LevelObstacle> obstacles;
    std::vector<LevelBuilding> buildings;
    std::vector<LevelDecoration> decorations;
};

/// Name of layer 12, the side of buildings owned by nobody.
inline constexpr const char* kNeutralTeam = "neutral";
inline constexpr const char* kKinds[5] = {"castle", "barracks", "stable", "blacksmith", "pagoda"};
inline constexpr const char* kTeams[5] = {"red", "yellow", "green", "blue", kNeutralTeam};
inline constexpr const char* kThemes[4] = {"forest", "prairie", "fjord", "island"};
inline constexpr const char* kObstacleKinds[3] = {"rock", "wall", "water"};
inline constexpr const char* kDecorationKinds[3] = {"tree", "bush", "stone"};

/// Limits of a level file: far above any level of the game, low enough that a file is read and
/// built in moments.
inline constexpr size_t kMaxLevelFileBytes = 1 << 20;
inline constexpr size_t kMaxObstacles = 200;
inline constexpr size_t kMaxDecorations = 2000;
inline constexpr float kMaxObstacleHeight = 20;
inline constexpr float kMaxDecorationScale = 10;
inline constexpr float kMinTowerInterval = 0.1f;
inline constexpr float kMaxTowerInterval = 60;

/// Answers whether troops can walk from one ground point to another.
using ReachFn = std::function<bool(Vec2 from, Vec2 to)>;

/// Parses and checks a level file's text. On failure returns nothing and sets `error` to one line
/// "<file>: <field>: <problem>". Without `reach` the walkable-path check is skipped.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file, std::string& error,
                                    const ReachFn& reach = {});
/// Reads the file, then ParseLevel.
std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error, const ReachFn& reach = {});

/// Layer of a team name: 8..11 for the colours, 12 for the neutral side, -1 otherwise.
int TeamLayer(const std::string& team);

}  // namespace qv::content
