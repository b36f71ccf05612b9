#pragma once
// The troops' procedural walk: the body bobs and sways while its agent moves, on frames that are drawn.
// The agent's navigation step tells it, just before the agent moves, so the body is posed while the
// troop's own lines are at hand.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"

namespace qv::content {

class TroopWalk : public Component, public NavFollower {
public:
    float phase = 0;
    float stride = 9;  // steps per unit of distance, in radians

    void Start() override;
    void OnDestroy() override;
    /// Poses the body (the first child) for the last step's movement.
    void BeforeStep(const Vec3& velocity, Transform* object) override;

private:
    Ref<NavMeshAgent> agent_;  // the walker on the same object, found once
};

}  // namespace qv::content
