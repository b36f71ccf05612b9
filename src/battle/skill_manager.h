#pragma once
// The battle's skill controller: nine timed skills, one per hero. A cast starts a 3-second cast phase
// (every troop stands, the hero is shown), applies or arms the skill 2.5 s later and cools down for
// 20 s on the skill bar. Most skills work through the flags that troops, buildings and watchtowers
// read; Lightning, Frozen and Invincible arm a flag that the player's next tap on a building consumes,
// and the Meteorite falls where the player taps the ground next.
#include <array>
#include <cassert>
#include <string>
#include <vector>

#include "battle/skills.h"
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

    /// One skill's state.
    struct SkillState {
        /// The state flag: set by the cast, cleared when the cooldown ends. For Accelerate, Shield,
        /// SlowDown, DoubleTheCommotion and Invisible it is also the effect.
        bool isSkill = false;
        /// A targeted skill (Meteorite, Lightning, Frozen, Invincible) waits for the player's next tap;
        /// it stays armed until a tap consumes it, whatever the cooldown does.
        bool armed = false;
        /// Cooldown seconds since the cast.
        float timer = 0;
        /// The cooldown overlay on the skill's button; shown while cooling down, filled from 1 down to 0.
        Ref<Image> skillImage;
    };
    /// The nine skills' states, by skill index.
    std::array<SkillState, kSkillCount> skills;
    /// The cast phase: every troop stands still and no other skill can be cast.
    bool isUseSkill = false;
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

    // The casts, one per skill button.
    void Accelerate();
    void Meteorite();
    void Lightning();
    void Shield();
    void SlowDown();
    void Frozen();
    void Invincible();
    void DoubleTheCommotion();
    void Invisible();
    /// The cast of a skill; refused while the skill cools down or any cast phase lasts.
    void Cast(Skill skill);

    /// Ends the cast phase.
    void Delay();
    /// Launches a meteorite at the ground point under the pointer (the meteorite is spent either way).
    void MeteoriteAttack();
    /// Advances every cooldown by this frame's game time.
    void RefreshCd();
    /// Advances one cooldown; true when it ended in this call.
    bool Refresh(SkillState& skill);

    SkillState& State(Skill s) {
        assert(SkillIndex(s) < skills.size() && "no such skill");
        return skills[SkillIndex(s)];
    }
    const SkillState& State(Skill s) const {
        assert(SkillIndex(s) < skills.size() && "no such skill");
        return skills[SkillIndex(s)];
    }

    // What troops, buildings, watchtowers and taps read.
    bool isAccelerate() const { return State(Skill::Accelerate).isSkill; }
    bool isShield() const { return State(Skill::Shield).isSkill; }
    bool isSlowDown() const { return State(Skill::SlowDown).isSkill; }
    bool isDoubleTheCommotion() const { return State(Skill::DoubleTheCommotion).isSkill; }
    bool isInvisible() const { return State(Skill::Invisible).isSkill; }
    bool meteoriteAttack() const { return State(Skill::Meteorite).armed; }
    bool lightningAttack() const { return State(Skill::Lightning).armed; }
    bool frozenAttack() const { return State(Skill::Frozen).armed; }
    bool invincibleAttack() const { return State(Skill::Invincible).armed; }

private:
    void DelayedStep(Skill skill);
    void Impact(Vec3 point);
};

/// The flags of the live skill manager, or all-off ones when the scene has none.
const SkillManager& Skills();

}  // namespace qv
