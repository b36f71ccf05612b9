#pragma once
// The troops' procedural walk: the body bobs and sways while its agent moves.
#include "platform/core/component.h"

namespace qv::content {

class TroopWalk : public Component {
public:
    float phase = 0;
    float stride = 9;  // steps per unit of distance, in radians

    void Update() override;
};

}  // namespace qv::content
