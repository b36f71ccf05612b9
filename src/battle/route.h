#pragma once
// The destination choice of a troop from the route table, shared by the player's and the opponents'
// dispatches.
#include <string>

#include "platform/core/game_object.h"

namespace qv {

/// Gives `troop`'s movement its start, end and first target for a walk from building `s` to building
/// `t` (ids as decimal text). `partPos` is the sending building's recorded position. Returns the
/// route key used. Without a usable route the troop walks straight to the target (one log line).
std::string RouteTroop(GameObject* troop, GameObject* part, Vec3 partPos, const std::string& s, const std::string& t);

/// The building with this id under the click manager's `build`, or null.
GameObject* FindBuilding(const std::string& id);

}  // namespace qv
