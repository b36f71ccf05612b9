/*
 * Tracks the troops inside a trigger and shoots at one of them. Enter filters and lists them,
 * Update picks a target when there is none, and AttackRole spawns a projectile that carries the
 * target and this tower. A target is kept until its reference goes empty or Exit drops it, even
 * when another troop comes nearer. Side and frozen state are read from the parent on each use, so
 * a change there takes effect without a call here.
 */
#include "battle/pagoda.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/ai_manager.h"
#include "battle/bullet_move.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

bool IgnoredTag(const std::string& tag) {
    static const char* const kTags[] = {"pagoda", "barracks", "blacksmith", "castle", "stable", "ground"};
    return std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return tag == t; });
}

}  // namespace

void Pagoda::Start() {
    role.clear();
    if (Transform* first = transform()->GetChild(0)) firePos = first->gameObject();
    bulletPrefabs = Resources::Load<Prefab>("effect/CFX3_Fireball_A");
}

const std::string& Pagoda::OwnerTeam() const {
    static const std::string none;
    const Transform* parent = transform()->parent();
    return parent ? TeamName(parent->gameObject()->layer) : none;
}

bool Pagoda::Frozen() const {
    const Transform* parent = transform()->parent();
    const AIManager* ai = parent ? parent->gameObject()->GetComponent<AIManager>() : nullptr;
    return ai && ai->isFrozen;
}

void Pagoda::Update() {
    // A frozen tower gathers no time towards its next shot either, while the trigger methods go on
    // updating the list.
    if (Frozen()) return;
    if (!role.empty() && !targetRole) targetRole = SelectRole();
    if (targetRole) AttackRole();
}

GameObject* Pagoda::SelectRole() {
    contrast = 1000;
    GameObject* chosen = nullptr;
    const Vec3 here = transform()->position();
    for (const Ref<GameObject>& r : role) {
        GameObject* troop = r.get();
        if (!troop) continue;
        const float d = glm::distance(troop->transform()->position(), here);
        // With troops at 3, 5 and 3 units the third wins, because an equal distance replaces the
        // choice.
        if (d <= contrast) {
            contrast = d;
            chosen = troop;
        }
    }
    return chosen;
}

void Pagoda::AttackRole() {
    times += Time::deltaTime();
    // With interval 1 and frames of 0.4 s the shot falls on the third frame, at 1.2; the surplus
    // 0.2 is dropped. Time counts only while there is a target.
    if (times < interval) return;
    times = 0;
    const Vec3 from = firePos ? firePos->transform()->position() : transform()->position();
    GameObject* bullet = Instantiate(bulletPrefabs, from);
    PlaySound("shot_tower");
    if (!bullet) return;
    auto* move = bullet->AddComponent<BulletMove>();
    move->target = targetRole;
    move->script = this;
}

void Pagoda::OnTriggerEnter(Collider* other) {
    if (other) Enter(other->gameObject());
}

void Pagoda::OnTriggerExit(Collider* other) {
    if (other) Exit(other->gameObject());
}

void Pagoda::Enter(GameObject* troop) {
    if (!troop || troop->tag == OwnerTeam() || IgnoredTag(troop->tag)) return;
    // Invisible is checked at entry only; red troops already listed stay in the list.
    if (troop->tag == "red" && Skills().isInvisible()) return;
    // A repeated enter must not list a troop twice.
    if (std::none_of(role.begin(), role.end(), [troop](const Ref<GameObject>& r) { return r.Names(troop); }))
        role.emplace_back(troop);
}

void Pagoda::Exit(GameObject* troop) {
    if (!troop || troop->tag == OwnerTeam()) return;
    // By name: troops of one template share it, so any of them leaving drops the target.
    if (GameObject* t = targetRole.get(); t && t->name == troop->name) targetRole.reset();
    Forget(troop);
}

// Leaves targetRole as it is; Exit clears that itself.
void Pagoda::Forget(const GameObject* troop) {
    role.erase(std::remove_if(role.begin(), role.end(), [troop](const Ref<GameObject>& r) { return r.Names(troop); }),
               role.end());
}

}  // namespace qv
