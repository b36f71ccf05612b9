#include "battle/character_movement.h"

#include "battle/skill_manager.h"

namespace qv {

float CharacterMovement::RedSpeed(SoldierType type, bool slowDown, bool accelerate) {
    const float base = type == SoldierType::cavalry ? 6.f : 3.f;
    if (slowDown) return base * 0.5f;
    if (accelerate) return base * 2.f;
    return base;
}

void CharacterMovement::Start() {
    navMeshAgent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = navMeshAgent.get()) agent->SetDestination(targetLocation);
}

void CharacterMovement::Update() {
    const SkillManager& s = Skills();
    if (Transform* fx = transform()->GetChild(1)) {
        const MeshRenderer* body = s.isInvisible() ? skinned.get() : nullptr;
        const bool show = body && body->enabled();
        if (fx->gameObject()->activeSelf() != show) fx->gameObject()->SetActive(show);
    }
    NavMeshAgent* agent = navMeshAgent.get();
    if (!agent) return;
    agent->isStopped = s.isUseSkill;
    if (tag() != "red") return;
    agent->speed = RedSpeed(soldierType, s.isSlowDown(), s.isAccelerate());
}

}  // namespace qv
