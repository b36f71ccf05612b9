/*
 * Turns its object by rate times frame time, whatever the frame rate.
 */
#include "shell/axis_spin.h"

#include "platform/core/time.h"

namespace qv {

void AxisSpin::Update() { transform()->Rotate(Vec3(rotate_x, rotate_y, rotate_z) * Time::deltaTime()); }

}  // namespace qv
