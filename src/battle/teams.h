#pragma once
// The battlefield's shared vocabulary: team layers and names, the building mask, troop kinds.
#include <cmath>
#include <string>

#include "platform/core/layers.h"

namespace qv {

inline constexpr int kRedLayer = 8;
inline constexpr int kYellowLayer = 9;
inline constexpr int kGreenLayer = 10;
inline constexpr int kBlueLayer = 11;
inline constexpr int kNeutralLayer = 12;
inline constexpr int kGroundLayer = 15;
/// Layers 8 to 12: taps and the opponents' neighbour search see only buildings.
inline constexpr int kBuildingMask = 7936;

enum class SoldierType { cavalry = 0, heavy = 1, infantry = 2, leader = 3 };

/// The name of a layer ("red" for 8, ...).
inline const std::string& TeamName(int layer) { return LayerMask::LayerToName(layer); }

/// Half a garrison rounded to the nearest whole number, halves to the even neighbour (2.5 -> 2).
inline double HalfGarrison(double garrison) {
    const double h = garrison * 0.5;
    const double fl = std::floor(h);
    const double diff = h - fl;
    if (diff < 0.5) return fl;
    if (diff > 0.5) return fl + 1;
    return std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
}

/// Prefix of the troops a building kind sends ("infantry-", "cavalry-", "Heavy-").
inline const char* TroopPrefix(const std::string& kind) {
    if (kind == "stable") return "cavalry-";
    if (kind == "blacksmith") return "Heavy-";
    return "infantry-";
}

}  // namespace qv
