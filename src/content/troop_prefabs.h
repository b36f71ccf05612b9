#pragma once
// The troop templates "Role/" + colour + "/" + prefix + colour for the four prefixes and colours.
namespace qv::content {

/// Layers of the things that move or sense: troops, and watchtower ranges.
inline constexpr int kTroopLayer = 13;
inline constexpr int kRangeLayer = 14;

void RegisterTroopPrefabs();

}  // namespace qv::content
