#pragma once
// A watchtower's homing projectile: 20 units a second at its target, gone after 3 seconds; a hit
// takes the troop out of every list and destroys it.
#include "platform/core/component.h"

namespace qv {

class Pagoda;

class BulletMove : public Component {
public:
    /// Seconds since it was fired.
    float times = 0;
    Ref<GameObject> target;
    /// The tower that fired it.
    Ref<Pagoda> script;

    static constexpr float kSpeed = 20;
    static constexpr float kLife = 3;
    static constexpr float kHitDistance = 0.5f;

    void Update() override;
    /// Turns towards the target, moves forward, then faces it.
    void TrackTarget();
    /// The hit test; on a hit the troop leaves the tower, its team list and the map.
    void Attack();
};

}  // namespace qv
