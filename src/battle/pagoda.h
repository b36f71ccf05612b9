#pragma once
// A watchtower's range. The battle core keeps its list of tracked troops in order; aiming and firing
// come with the watchtower work.
#include <vector>

#include "platform/core/component.h"

namespace qv {

class Pagoda : public Component {
public:
    std::vector<Ref<GameObject>> role;
    Ref<GameObject> targetRole;
    float contrast = 1000;
    float times = 0;
    float interval = 1;

    /// Drops a troop from `role` (it arrived somewhere or died).
    void Forget(const GameObject* troop);
};

}  // namespace qv
