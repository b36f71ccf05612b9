#pragma once
// The hub's level screen: the ladder of the 35 levels on a scrolling map, the lock after level 21,
// and the level details pop-up.
#include "platform/core/game_object.h"

namespace qv {
class MainManager;
}

namespace qv::content {

/// Fills the level screen: the map with its road, the 35 level buttons and the lock after level 21.
void BuildLevelLadder(Transform* screen);
/// The level details pop-up under `canvas` (drawn over the bottom bar).
void BuildLevelInformation(Transform* canvas, MainManager* menu);

}  // namespace qv::content
