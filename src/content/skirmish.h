#pragma once
// The background skirmish: its two soldier templates ("skirmish/red", "skirmish/yellow") and the
// spawner object a scene adds to show it.
#include "platform/core/game_object.h"

namespace qv::content {

void RegisterSkirmishPrefabs();
/// Adds a GenerateSoldiers spawner at the world origin (its field spans x 1.1..8.4, z 1.4..4.6).
GameObject* BuildSkirmish();

}  // namespace qv::content
