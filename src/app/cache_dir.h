#pragma once
// The game's folder for files it can make again (rendered music, built walkable grounds).
#include <string>

namespace qv::app {

/// $XDG_CACHE_HOME/quorvane/<what>, or ~/.cache/quorvane/<what>; empty (and said once) without a home.
std::string CacheDir(const std::string& what);

}  // namespace qv::app
