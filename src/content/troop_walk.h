#pragma once
// The troops' procedural walk: the body bobs and sways while its agent moves, on frames that are drawn.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"

namespace qv::content {

class TroopWalk : public Component {
public:
    float phase = 0;
    float stride = 9;  // steps per unit of distance, in radians

    void Start() override;
    void Update() override;

private:
    Ref<NavMeshAgent> agent_;  // the walker on the same object, found once
};

}  // namespace qv::content
