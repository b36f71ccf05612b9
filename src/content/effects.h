#pragma once
// The looks of the skills and the watchtower: the fireball (projectile and meteorite), the impact
// smoke, the two spinning portals, the lightning bolt, and the skill effects every building carries
// ("LightShield", "EarthShield", "Gold aura", "CFX3_Vortex_Air (Blue)").
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace qv::content {

/// Turns its object about the vertical axis and bobs it, in game time.
class Spin : public Component {
public:
    float degreesPerSecond = 90;
    float bobHeight = 0;
    float bobRate = 2;
    float t = 0;

    void Update() override;
};

/// Registers the effect resources by path (after the battle's own, which they replace where shared).
void RegisterSkillEffects();
/// The effects and the hero figures ("gameHero/0" .. "gameHero/8").
void RegisterSkillContent();
/// Builds one of the four skill effects under parent, hidden; null for another name.
GameObject* BuildSkillEffect(const std::string& name, Transform* parent);

}  // namespace qv::content
