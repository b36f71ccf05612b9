#pragma once
// The battlefield's shared vocabulary: team layers and names, the building mask, troop kinds.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/layers.h"

namespace qv {

/// The four coloured sides and nobody. A building's team is its layer, so the values are the layers.
enum class Team { red = 8, yellow = 9, green = 10, blue = 11, neutral = 12 };

/// The sides that field troops, in the order the battle keeps them.
inline constexpr std::array<Team, 4> kColourTeams = {Team::red, Team::yellow, Team::green, Team::blue};

constexpr int Layer(Team t) { return static_cast<int>(t); }
/// 0 red, 1 yellow, 2 green, 3 blue, 4 neutral: a team's slot in the tables kept per team.
constexpr size_t TeamIndex(Team t) { return static_cast<size_t>(Layer(t) - Layer(Team::red)); }

/// The team of a layer; none outside layers 8 to 12.
constexpr std::optional<Team> TeamOfLayer(int layer) {
    if (layer < Layer(Team::red) || layer > Layer(Team::neutral)) return std::nullopt;
    return static_cast<Team>(layer);
}

/// The coloured side of a layer (8 to 11); none for the neutral layer and every other.
constexpr std::optional<Team> ColourOfLayer(int layer) {
    if (layer < Layer(Team::red) || layer > Layer(Team::blue)) return std::nullopt;
    return static_cast<Team>(layer);
}

/// The colour name of a side ("red" ...), which is also its troops' tag; "neutral" for nobody.
constexpr const char* ColourName(Team t) {
    constexpr const char* kNames[5] = {"red", "yellow", "green", "blue", "neutral"};
    return kNames[TeamIndex(t)];
}

/// The side a troop's tag names; none for any tag but the four colours.
constexpr std::optional<Team> TeamOfTag(std::string_view tag) {
    for (Team t : kColourTeams)
        if (tag == ColourName(t)) return t;
    return std::nullopt;
}

inline constexpr int kRedLayer = Layer(Team::red);
inline constexpr int kYellowLayer = Layer(Team::yellow);
inline constexpr int kGreenLayer = Layer(Team::green);
inline constexpr int kBlueLayer = Layer(Team::blue);
inline constexpr int kNeutralLayer = Layer(Team::neutral);
inline constexpr int kGroundLayer = 15;
/// Layers 8 to 12: taps and the opponents' neighbour search see only buildings.
inline constexpr int kBuildingMask = 7936;

enum class SoldierType { cavalry = 0, heavy = 1, infantry = 2, leader = 3 };

/// The name of a layer ("red" for 8, ...): the path segment of the team's resources.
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
