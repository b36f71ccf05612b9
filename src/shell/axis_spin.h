#pragma once
// A constant spin about the object's own axes, in degrees per second of game time.
#include "platform/core/component.h"

namespace qv {

class AxisSpin : public Component {
public:
    float rotate_x = 0, rotate_y = 0, rotate_z = 0;

    void Update() override;
};

}  // namespace qv
