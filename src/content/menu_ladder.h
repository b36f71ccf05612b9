#pragma once
// The hub's level screen: the ladder of the 35 levels on a scrolling map, the lock after level 21,
// and the level details pop-up.
#include "platform/core/game_object.h"

namespace qv {
class MainManager;
}

namespace qv::content {

/// Fills the level screen `screen` and wires the hub's level-detail fields.
void BuildLevelLadder(Transform* screen, MainManager* menu);
/// The level details pop-up under `canvas` (drawn over the bottom bar).
void BuildLevelInformation(Transform* canvas, MainManager* menu);

}  // namespace qv::content
