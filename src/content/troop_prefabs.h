#pragma once
// The troop templates "Role/" + colour + "/" + prefix + colour for the four prefixes and colours.
namespace qv::content {

/// Layers of the things that move or sense: troops, and watchtower ranges.
inline constexpr int kTroopLayer = 13;
inline constexpr int kRangeLayer = 14;
/// A troop's collider: a sphere of this radius, its centre this high above the ground.
inline constexpr float kTroopRadius = 0.15f;
inline constexpr float kTroopHeight = 0.2f;

void RegisterTroopPrefabs();

}  // namespace qv::content
