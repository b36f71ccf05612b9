#pragma once
// The battlefield's moving scenery: clouds drifting in the sky beyond the ground's edges, a flock of
// birds circling high over the field and windmills turning in the ground's free corners. It blocks
// nothing (no colliders, no obstacles), draws nothing from the battle's random sequence and sits in
// no list of the battle; every object hangs under one root named "scenery".
#include "content/level_file.h"

namespace qv {
class GameObject;
}

namespace qv::content {

/// Builds the scenery of a level into the active scene and returns its root.
GameObject* BuildLevelScenery(const LevelData& level);

}  // namespace qv::content
