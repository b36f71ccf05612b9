#pragma once
// The battle's moments made visible: the order a dispatch gives (a line from the source to the target),
// a capture (a burst in the new owner's colour and the new owner's flag raised over the old one's) and
// an upgrade (a ring of light rising round the building). Looks only: nothing here touches the battle.
#include "platform/core/game_object.h"

namespace qv::content {

/// A line in the source owner's colour from the source building towards the target, fading out.
void ShowDispatch(const GameObject* source, const GameObject* target);
/// A burst round a captured building and the change of flag from the old owner's colour to the new.
void ShowCapture(const GameObject* building, int oldLayer, int newLayer);
/// A ring of light rising round an upgraded building.
void ShowUpgrade(const GameObject* building);

}  // namespace qv::content
