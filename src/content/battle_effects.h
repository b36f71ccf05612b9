#pragma once
// The battle's effects by resource path (selection markers, lightning, smoke, the fireball), the team
// strips "sprite/" + layer name, and the skill effects every building carries as children.
#include <string>

#include "platform/core/game_object.h"

namespace qv::content {

void RegisterBattleEffects();
/// Builds one of the named building effects ("L_Twist_sorsery", "LightShield", "CFX3_Vortex_Air (Blue)",
/// "EarthShield", "Gold aura") under parent, hidden.
GameObject* BuildBuildingEffect(const std::string& name, Transform* parent);

}  // namespace qv::content
