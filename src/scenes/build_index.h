#pragma once
// The game's scenes in build order: 0 loading, 1 "Main" (the hub), 2 transition, 3..37 the levels
// "1".."35", 38 territory. Every folder that opens a scene by index takes it from here.
namespace qv {

inline constexpr int kLoadingScene = 0;
inline constexpr int kMainScene = 1;
inline constexpr int kTransitionScene = 2;
inline constexpr int kFirstLevelScene = 3;
inline constexpr int kLevelCount = 35;
inline constexpr int kTerritoryScene = 38;
/// A level played from a file given on the command line; it carries the file's level number as name.
inline constexpr int kLevelFileScene = 39;

}  // namespace qv
