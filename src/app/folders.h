#pragma once
// The product's name and folders, which the engine is given: the store's folder for the player's data,
// and a folder for files the game can make again (rendered music, built walkable grounds).
#include <string>

namespace qv::app {

/// The product's name: the first word of its log lines and the name of its folders.
inline constexpr const char* kProductName = "quorvane";
/// The window's title.
inline constexpr const char* kProductTitle = "Quorvane";

/// The store's folder: $XDG_DATA_HOME/quorvane (an absolute value only), or ~/.local/share/quorvane.
std::string DataDir();
/// $XDG_CACHE_HOME/quorvane/<what>, or ~/.cache/quorvane/<what>; empty (and said once) without a home.
std::string CacheDir(const std::string& what);

}  // namespace qv::app
