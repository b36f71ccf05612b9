#pragma once
// A battle building as the battle expects it: the five level models first, the canvas with label,
// strip, upgrade button, attack indicators and rising number, the skill effects, the trigger volume,
// and for a watchtower its range.
#include "content/level_file.h"
#include "platform/core/game_object.h"

namespace qv::content {

/// A building's arrival volume: a sphere of this radius, its centre this high above the ground.
inline constexpr float kArrivalRadius = 1.2f;
inline constexpr float kArrivalHeight = 0.5f;

/// The radius of the ground round a building that its area covers: a troop walking outside it never
/// touches the building's arrival volume.
float BuildingFootprint();

/// Builds building `b` under `parent` (the click manager's `build`). A watchtower's range object is
/// returned through `range` (null otherwise).
GameObject* BuildBuilding(const LevelBuilding& b, Transform* parent, GameObject** range);

}  // namespace qv::content
