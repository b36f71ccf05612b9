#pragma once
// The nine hero figures shown while a skill is cast ("gameHero/0" .. "gameHero/8", by skill index):
// low-poly bodies with a weapon arm that strikes while the animator's "isAttack" is set or its
// "attack" trigger fires.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace qv::content {

/// The strike: the child "arm" swings down and back, over and over while "isAttack" holds, once per
/// "attack" trigger. At the end of a triggered strike the model's Hero effect is closed.
class HeroStrike : public Component {
public:
    float phase = 0;
    bool striking = false;
    /// Strikes per second.
    float rate = 1.6f;

    void Update() override;
};

/// A hero's body, arm and prop (tagged nothing, at the origin), with an Animator and a HeroStrike.
GameObject* BuildHeroFigure(int index);
/// Registers "gameHero/0" .. "gameHero/8": the figure, enlarged, standing at the lower left of the
/// main camera's view and facing it.
void RegisterHeroFigures();

}  // namespace qv::content
