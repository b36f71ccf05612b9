#pragma once
// The game's scenes in build order: 0 loading, 1 "Main", 2 transition, 3..37 the levels "1".."35",
// 38 territory.
namespace qv::content {

inline constexpr int kLoadingScene = 0;
inline constexpr int kMainScene = 1;
inline constexpr int kTransitionScene = 2;
inline constexpr int kFirstLevelScene = 3;
inline constexpr int kLevelCount = 35;
inline constexpr int kTerritoryScene = 38;
/// A level played from a file given on the command line; it carries the file's level number as name.
inline constexpr int kLevelFileScene = 39;

/// Registers every scene of the build list with its builder (scenes not made yet are empty).
void RegisterBuildList();

struct LevelData;
/// Puts a level read from a file at kLevelFileScene; returns that index.
int RegisterLevelFileScene(const LevelData& level);

}  // namespace qv::content
