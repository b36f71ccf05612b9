#pragma once
// Finds the game's files (level files) through one ordered list of roots: $QV_ASSETS, the installed
// assets beside the binary (<prefix>/share/quorvane for <prefix>/bin/quorvane), the data the build
// tree baked (the levels' grounds), the assets folder of the source tree the binary was built from,
// then ./assets.
#include <string>
#include <vector>

namespace qv::content {

/// Full path of an asset ("levels/01.json"), or "" when no root has it.
std::string FindAsset(const std::string& relative);
/// Every root's folder of that name ("ground"), in the roots' order.
std::vector<std::string> AssetFolders(const std::string& relative);
/// The path of level n's file ("levels/NN.json") if it exists, else "".
std::string LevelFilePath(int n);

}  // namespace qv::content
