#pragma once
// The battle's skill controller. Only the flags the battle reads are here yet, all off; casting,
// cooldowns and the meteorite come with the skills work, which completes this class.
#include "platform/core/component.h"

namespace qv {

class SkillManager : public Component {
public:
    static Ref<SkillManager> _skillManager;

    bool isAccelerate = false, isMeteorite = false, isLightning = false, isShield = false, isSlowDown = false,
         isFrozen = false, isInvincible = false, isDoubleTheCommotion = false, isInvisible = false;
    /// The cast phase: every troop stands still.
    bool isUseSkill = false;
    /// Targeted skills waiting for the player's next tap.
    bool meteoriteAttack = false, lightningAttack = false, frozenAttack = false, invincibleAttack = false;

    void Awake() override;
    void OnDestroy() override;
};

/// The flags of the live skill manager, or all-off ones when the scene has none.
const SkillManager& Skills();

}  // namespace qv
