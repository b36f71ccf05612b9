#pragma once
// Every scene of the build order (scenes/build_index.h) with its builder.
#include "scenes/build_index.h"

namespace qv::content {

/// Registers every scene of the build list with its builder (scenes not made yet are empty).
void RegisterBuildList();

struct LevelData;
/// Puts a level read from a file at kLevelFileScene; returns that index.
int RegisterLevelFileScene(const LevelData& level);

}  // namespace qv::content
