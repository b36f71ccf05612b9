#pragma once
// A soldier of the background skirmish: wanders between random points, and fights what it meets.
#include "platform/core/component.h"

namespace qv {

class HomeMove : public Component {
public:
    Vec3 tempPoint{0};
    bool done = true;
    bool isAttack = false;

    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    /// Ends a fight: the soldier walks on.
    void Move();
};

}  // namespace qv
