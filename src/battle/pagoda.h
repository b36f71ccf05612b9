#pragma once
// A watchtower's range: it keeps the hostile troops inside, aims at the nearest and fires a homing
// projectile every `interval` seconds. Its side is always its parent building's current team.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace qv {

class Pagoda : public Component {
public:
    /// Troops inside the range that the tower may shoot, in order of entry.
    std::vector<Ref<GameObject>> role;
    Ref<GameObject> targetRole;
    /// Distance of the nearest troop found by the last choice.
    float contrast = 1000;
    /// Seconds gathered towards the next shot.
    float times = 0;
    float interval = 1;
    std::shared_ptr<Prefab> bulletPrefabs;
    /// Projectiles start here (the range object's first child).
    Ref<GameObject> firePos;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// The nearest listed troop within 1000 units; of equals, the latest in the list.
    GameObject* SelectRole();
    /// Counts towards the next shot and fires when the interval has passed.
    void AttackRole();
    /// A troop comes into range (the trigger's enter, callable directly).
    void Enter(GameObject* troop);
    /// A troop leaves the range.
    void Exit(GameObject* troop);
    /// Drops a troop from `role` (it arrived somewhere or died).
    void Forget(const GameObject* troop);
    /// The tower is an opponent's that the player froze: it neither aims nor fires.
    bool Frozen() const;

private:
    const std::string& OwnerTeam() const;
};

}  // namespace qv
