#pragma once
// Built walkable grounds kept for the next build of the same input: the last few in memory, and
// every one in a cache folder (when the application gives one), so that entering a level again, or
// in a new run, loads its ground instead of voxelizing it. Grounds built ahead (the shipped levels',
// baked with the game's data) are read from folders of their own, in the same format, and never
// written or removed.
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_data.h"

namespace qv::nav_tile_cache {

/// The folder for cached grounds; empty keeps them in memory only. Made on the first write.
void SetDir(const std::string& dir);
const std::string& Dir();
/// Read-only folders of grounds built ahead, searched after memory and before the cache folder.
void SetBakedDirs(std::vector<std::string> dirs);
/// The packed ground of an earlier build of this exact input: from memory, else from a baked folder,
/// else from the cache folder. A damaged or foreign file reads as a miss, with a log line; one in the
/// cache folder is removed.
bool Find(const NavMeshInput& input, NavTile& tile);
/// Keeps a new build, in memory and in the folder. A folder that cannot be written is logged once.
void Keep(const NavMeshInput& input, const NavTile& tile);
/// Forgets the grounds kept in memory (the folder stays).
void ForgetMemory();
/// The file name a build of this input is kept under.
std::string FileName(const NavMeshInput& input);
/// The names of the cache folder's files found or written since SetDir.
const std::vector<std::string>& FilesUsed();

}  // namespace qv::nav_tile_cache
