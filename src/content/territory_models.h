#pragma once
// The home territory's look: the ground with its paths and scenery, one model per building kind whose
// children are the decorations its levels add (the building itself takes a new look at some of them)
// with a marker last, the locked placeholders, and the upgrade's smoke puff.
#include "platform/core/game_object.h"
#include "progress/territory.h"

namespace qv::content {

/// Where each kind stands on the territory, by territory::Kind.
Vec3 TerritorySpot(territory::Kind kind);
/// The kind's model, named by its upgrade key, hidden: TopLevel + 2 decorations, all hidden, then the
/// marker, shown.
GameObject* BuildTerritoryModel(territory::Kind kind);
/// A locked kind's placeholder, shown.
GameObject* BuildTerritoryPlaceholder(territory::Kind kind);
/// The ground, paths, water, trees and hills around the models.
void BuildTerritoryGround();
/// "effect/CFX3_Hit_SmokePuff" and the building materials.
void RegisterTerritoryContent();

}  // namespace qv::content
