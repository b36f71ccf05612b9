/*
 * Start sends the troop to targetLocation, which must be set by then. Update compares the skills
 * with what it last applied and touches the agent only on a difference.
 */
#include "battle/character_movement.h"

#include "battle/skill_manager.h"

namespace qv {

float CharacterMovement::RedSpeed(SoldierType type, bool slowDown, bool accelerate) {
    const float base = type == SoldierType::cavalry ? 6.f : 3.f;
    // Slowing wins when both skills are active: cavalry then walks at 3, not 12.
    if (slowDown) return base * 0.5f;
    if (accelerate) return base * 2.f;
    return base;
}

void CharacterMovement::Start() {
    red_ = tag() == "red";
    navMeshAgent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = navMeshAgent.get()) agent->SetDestination(targetLocation);
}

void CharacterMovement::Update() {
    const SkillManager& s = Skills();
    const bool invisible = s.isInvisible();
    // Runs once more after invisibility ends, to hide the veil.
    if (invisible || !veilHidden_) {
        veilHidden_ = false;
        if (Transform* fx = transform()->GetChild(1)) {
            const MeshRenderer* body = invisible ? skinned.get() : nullptr;
            const bool show = body && body->enabled();
            GameObject* veil = fx->gameObject();
            if (veil->activeSelf() != show) veil->SetActive(show);
            veilHidden_ = !invisible;
        }
    }
    const bool stopped = s.isUseSkill;
    // The 0 for other sides is a constant for the comparison and is not written to their agents.
    const float speed = red_ ? RedSpeed(soldierType, s.isSlowDown(), s.isAccelerate()) : 0.f;
    if (agentSet_ && stopped == stopped_ && speed == speed_) return;
    NavMeshAgent* agent = navMeshAgent.get();
    // Leaves agentSet_ unset, so the settings are tried again next frame.
    if (!agent) return;
    agent->isStopped = stopped;
    if (red_) agent->speed = speed;
    agentSet_ = true;
    stopped_ = stopped;
    speed_ = speed;
}

}  // namespace qv
