/*
 * Steers a shot at its target each frame and tests for a hit after the move, at the new position.
 * On a hit the troop leaves the tower and its team list before it is destroyed.
 */
#include "battle/bullet_move.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/click_manager.h"
#include "battle/pagoda.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace qv {
namespace {

// Turns `from` by the fraction t towards `to` and keeps its length. Neither vector may be zero, as
// both are normalized.
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const Quat turn = glm::rotation(glm::normalize(from), glm::normalize(to));
    return glm::slerp(QuatIdentity(), turn, t) * from;
}

}  // namespace

void BulletMove::Update() {
    const float dt = Time::deltaTime();
    times += dt;
    if (times >= kLife) Destroy(gameObject());
    GameObject* t = target.get();
    // A troop already hit this frame can still exist while its destruction is pending, so both
    // states end the shot.
    if (!t || t->IsPendingDestroy()) {
        Destroy(gameObject());
        return;
    }
    TrackTarget();
    Attack();
}

void BulletMove::TrackTarget() {
    Transform* self = transform();
    const Vec3 aim = target->transform()->position();
    const Vec3 to = aim - self->position();
    const float dist = glm::length(to);
    if (dist <= 0) return;
    // The turn sharpens with nearness: a quarter of the angle at 40 units, all of it within 10.
    const Vec3 heading = Slerp(self->forward(), to, std::min(1.f, 10.f / dist));
    self->position(self->position() + glm::normalize(heading) * kSpeed * Time::deltaTime());
    if (glm::length(aim - self->position()) > 0) self->LookAt(aim);
}

void BulletMove::Attack() {
    GameObject* t = target.get();
    if (!t || glm::distance(t->transform()->position(), transform()->position()) >= kHitDistance) return;
    if (Pagoda* tower = script.get()) tower->Forget(t);
    if (ClickManager* cm = ClickManager::_ClickManager.get())
        for (Team team : {Team::red, Team::yellow, Team::blue, Team::green}) {
            std::vector<Ref<GameObject>>& list = cm->Troops(team);
            auto it = std::find_if(list.begin(), list.end(), [t](const Ref<GameObject>& r) { return r == t; });
            if (it != list.end()) {
                list.erase(it);
                break;
            }
        }
    Destroy(t);
    Destroy(gameObject());
}

}  // namespace qv
