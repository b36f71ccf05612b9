/*
 * Steers a soldier towards a random goal and stops it to fight on contact. Update picks a new goal
 * when done is set, but stands still while isAttack is set as well. OnTriggerEnter sets both
 * flags; a red soldier meeting a yellow one also removes the foe and schedules Move, which clears
 * isAttack so that the next Update walks on.
 */
#include "battle/home_move.h"

#include <algorithm>

#include "battle/generate_soldiers.h"
#include "battle/teams.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/time/invoke.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {
void SetAttackAnim(GameObject* soldier, bool on) {
    if (Animator* a = soldier->GetComponent<Animator>()) a->SetBool("isAttack", on);
}
}  // namespace

void HomeMove::Update() {
    if (done) {
        if (isAttack) return;
        tempPoint = GenerateSoldiers::RandomPoint();
        done = false;
    }
    Transform* t = transform();
    const float dt = Time::deltaTime();
    const Vec3 pos = t->position();
    if (pos != tempPoint) {
        Vec3 dir = tempPoint - pos;
        // Normalising a near-zero vector would give an invalid rotation.
        if (glm::dot(dir, dir) > 1e-12f) {
            const Quat look = glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0));
            // At dt 0.02 this turns a fifth of the remaining way; the cap keeps a long frame from
            // overshooting.
            t->rotation(glm::slerp(t->rotation(), look, std::min(1.f, 10.f * dt)));
        }
    }
    // The step follows the facing, not the goal direction, so the path curves while the soldier
    // turns.
    t->position(t->position() + t->forward() * (2.5f * dt));
    if (glm::distance(t->position(), tempPoint) < 0.2f) done = true;
}

void HomeMove::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* foe = other->gameObject();
    const int mine = gameObject()->layer;
    if (foe->layer == mine || foe->layer == 16) return;
    if (!isAttack) {
        PlaySound("clip");
        transform()->LookAt(foe->transform()->position());
    }
    isAttack = true;
    SetAttackAnim(gameObject(), true);
    SetAttackAnim(foe, true);
    done = true;
    if (mine == kRedLayer && foe->layer == kYellowLayer) {
        if (GenerateSoldiers* g = GenerateSoldiers::generateSoldiers.get()) {
            auto& y = g->yellow;
            y.erase(std::remove_if(y.begin(), y.end(), [foe](const Ref<GameObject>& r) { return r == foe; }), y.end());
        }
        Destroy(foe, 1);
        Invoke(this, "Move", 1, &HomeMove::Move);
    }
}

void HomeMove::Move() {
    isAttack = false;
    SetAttackAnim(gameObject(), false);
}

}  // namespace qv
