#pragma once
// The battle's skill controller: nine timed skills, one per hero. A cast starts a 3-second cast phase
// (every troop stands, the hero is shown), applies or arms the skill 2.5 s later and cools down for
// 20 s on the skill bar. Most skills work through the flags that troops, buildings and watchtowers
// read; Lightning, Frozen and Invincible arm a flag that the player's next tap on a building consumes,
// and the Meteorite falls where the player taps the ground next.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace qv {

class Image;

class SkillManager : public Component {
public:
    static Ref<SkillManager> _skillManager;

    /// Seconds of a cooldown (and of the effect of the skills that work through their flag).
    static constexpr float kCooldown = 20;
    /// Seconds of the cast phase.
    static constexpr float kCastPhase = 3;
    /// Seconds from a cast to its delayed step.
    static constexpr float kStepDelay = 2.5f;
    /// Radius of the meteorite's impact.
    static constexpr float kImpactRadius = 1.0f;

    /// State flags: set by the cast, cleared when the cooldown ends.
    bool isAccelerate = false, isMeteorite = false, isLightning = false, isShield = false, isSlowDown = false,
         isFrozen = false, isInvincible = false, isDoubleTheCommotion = false, isInvisible = false;
    /// The cast phase: every troop stands still and no other skill can be cast.
    bool isUseSkill = false;
    /// Targeted skills waiting for the player's next tap.
    bool meteoriteAttack = false, lightningAttack = false, frozenAttack = false, invincibleAttack = false;
    /// Cooldown timers, seconds since the cast.
    float accelerateTimes = 0, meteoriteTimes = 0, lightningTimes = 0, shieldTimes = 0, slowDownTimes = 0,
          frozenTimes = 0, invincibleTimes = 0, doubleTheCommotionTimes = 0, invisibleTimes = 0;
    /// Cooldown overlays on the skill buttons; shown while cooling down, filled from 1 down to 0.
    Ref<Image> accelerate, meteorite, lightning, shield, slowDown, frozen, invincible, doubleTheCommotion, invisible;
    /// The hero figure of the current cast.
    Ref<GameObject> hero;
    /// The delayed step of the current cast.
    Sequence sq;
    /// The falling meteorite.
    Ref<GameObject> eff;
    float distance = 0;
    Ref<GameObject> obj;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Accelerate();
    void Meteorite();
    void Lightning();
    void Shield();
    void SlowDown();
    void Frozen();
    void Invincible();
    void DoubleTheCommotion();
    void Invisible();
    /// The cast of skill `index` (0 Accelerate ... 8 Invisible); other indexes do nothing.
    void Cast(int index);

    /// Ends the cast phase.
    void Delay();
    /// Launches a meteorite at the ground point under the pointer (the meteorite is spent either way).
    void MeteoriteAttack();
    /// Advances every cooldown by this frame's game time.
    void RefreshCd();
    /// Advances one cooldown; true when it ended in this call.
    bool Refresh(bool& isSkill, float& timer, Image* skillImage);

    /// The state flag, timer and overlay of a skill by index.
    bool& StateFlag(int index);
    float& Timer(int index);
    Ref<Image>& Overlay(int index);

private:
    void DelayedStep(int index);
    void Impact(Vec3 point);
};

/// The flags of the live skill manager, or all-off ones when the scene has none.
const SkillManager& Skills();

/// Skill names by index, as the casts are named.
inline constexpr const char* kSkillNames[9] = {"Accelerate", "Meteorite",  "Lightning",          "Shield",   "SlowDown",
                                               "Frozen",     "Invincible", "DoubleTheCommotion", "Invisible"};

}  // namespace qv
