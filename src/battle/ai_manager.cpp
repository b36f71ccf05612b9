/*
 * Runs a building's clock and, when it expires, makes one decision. Both attacks end in Dispatch,
 * which takes the troops from the garrison at once and starts Generate to release them over time.
 * The stream hands over through fields: SpawnTroop stores each troop in character, and Route reads
 * it together with buildName and selfName at that moment.
 */
#include "battle/ai_manager.h"

#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "battle/route.h"
#include "battle/teams.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "sound/audio_manager.h"

namespace qv {

void AIManager::Start() {
    selfName = gameObject()->name;
    clickArchitecture = GetComponent<ClickArchitecture>();
    colliders = Physics::OverlapSphere(transform()->position(), 12, kBuildingMask);
}

void AIManager::Update() {
    if (Transform* shield = shield_.Get(transform()))
        if (shield->gameObject()->activeSelf() != isFrozen) shield->gameObject()->SetActive(isFrozen);
    // Returning here, after the shield step, lets a pagoda show its shield while it takes no
    // decisions.
    if (tag() == "pagoda") return;
    time += Time::deltaTime();
    // A fresh draw every frame: the decision comes a few frames after 15 s, never before.
    if (!(time > static_cast<float>(Random::Range(15, 19)))) return;
    // Reset before deciding, so an attempt that finds nothing to do still costs the full wait.
    time = 0;
    Decide();
}

void AIManager::Decide() {
    ClickArchitecture* ca = clickArchitecture.get();
    if (!ca) return;
    if (ca->level == 1) {
        UpgradeAttempt();
        return;
    }
    const int r = Random::Range(0, 9);
    if (r <= 2) UpgradeAttempt();
    else if (r <= 8) AttackNeighbour();
    else AttackPlayer();
}

void AIManager::UpgradeAttempt() {
    ClickArchitecture* ca = clickArchitecture.get();
    if (ca && ca->num >= ca->halfTotal && ca->level != 5) ca->Upgrade();
}

bool AIManager::AttackNeighbour() {
    ClickArchitecture* ca = clickArchitecture.get();
    if (!ca) return false;
    const double n = HalfGarrison(ca->num);
    GameObject* self = gameObject();
    for (const Ref<Collider>& c : colliders) {
        GameObject* b = c ? c->gameObject() : nullptr;
        ClickArchitecture* other = b ? b->GetComponent<ClickArchitecture>() : nullptr;
        // With n = 10 a garrison of 19 qualifies and one of 20 does not. The first match in list
        // order is taken, not the weakest.
        if (!other || !(n > other->num * 0.5)) continue;
        // The collider list includes this building, hence the name test. Layers are read now, so a
        // neighbour that changed sides since Start is judged by its present one.
        if (b->name == self->name || b->layer == self->layer) continue;
        Dispatch(b, n);
        return true;
    }
    return false;
}

bool AIManager::AttackPlayer() {
    ClickArchitecture* ca = clickArchitecture.get();
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!ca || !cm) return false;
    const double n = HalfGarrison(ca->num);
    // Walks a copy, so changes to the manager's list cannot disturb the loop.
    for (const Ref<GameObject>& w : std::vector<Ref<GameObject>>(cm->win)) {
        GameObject* b = w.get();
        ClickArchitecture* other = b ? b->GetComponent<ClickArchitecture>() : nullptr;
        if (!other || !(n > other->num * 0.5)) continue;
        Dispatch(b, n);
        return true;
    }
    return false;
}

void AIManager::Dispatch(GameObject* target, double n) {
    ClickArchitecture* ca = clickArchitecture.get();
    PlaySound(ca->initialClip);
    PlaySound(ca->mobileClip);
    buildName = target->name;
    numbers = n;
    ca->num -= n;
    GameObject* self = gameObject();
    // The layer is passed by value, so the stream keeps the side it started with even if the
    // building's layer changes meanwhile.
    StartCoroutine(this, Generate(self->transform()->position(), n, self, self->layer));
}

void AIManager::SpawnTroop(const std::string& path, Vec3 at, Vec3 pos, GameObject* role, int layerName) {
    GameObject* troop = Instantiate(path, at, QuatIdentity(), role->transform());
    if (!troop) return;
    // Must be set before Route, which takes the troop from this field.
    character = troop;
    if (ClickManager* cm = ClickManager::_ClickManager.get()) cm->AddList(layerName, troop);
    Route(role, pos, pos);
}

Routine AIManager::Generate(Vec3 pos, double num, Ref<GameObject> role, int layerName) {
    const std::string c = TeamName(layerName);
    if (GameObject* r = role.get()) SpawnTroop("Role/" + c + "/leader-" + c, pos, pos, r, layerName);
    co_await WaitForSeconds(intervalTime);
    size_t k = 1;
    // The leader counts as one of the troops, so a num of 10 gives nine more here.
    for (int i = 0; i < num - 1; ++i) {
        GameObject* r = role.get();
        // The building may be gone after a wait; the rest of the stream is then dropped.
        if (!r) co_return;
        SpawnTroop("Role/" + c + "/" + TroopPrefix(r->tag) + c, pos + Vec3(deviation[k], 0, 0), pos, r, layerName);
        // Starting from 1, the offsets run -0.5, 0.5, 0 and repeat, so the first troop does not
        // walk directly behind the leader.
        k = k == 2 ? 0 : k + 1;
        co_await WaitForSeconds(intervalTime);
    }
}

void AIManager::Route(GameObject* part, Vec3 partPos, Vec3) {
    routeName = RouteTroop(character.get(), part, partPos, selfName, buildName);
}

}  // namespace qv
