#pragma once
// --bake-ground DIR: the walkable grounds of the shipped levels, built ahead into a folder that ships
// with the game's data, in the cache's own format. Entering a level then loads its ground.
#include <string>

namespace qv::app {

/// Enters every shipped level as the game does, keeping each ground built in `dir`; grounds
/// already there and still current are kept, and files no level uses any more are removed. Returns
/// the exit code (1 when a level's ground could not be made).
int BakeGround(const std::string& dir);

}  // namespace qv::app
