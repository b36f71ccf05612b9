#pragma once
// A tap on a 3D object: the pointer goes down and comes up over the object (its colliders or its
// children's) without moving away, and not over the interface. Drags of the map are not taps.
#include "platform/core/math.h"

namespace qv {

class Camera;
class GameObject;

class ObjectTap {
public:
    /// Call once a frame; true on the frame a tap on `target` ends.
    bool Tapped(const GameObject* target, const Camera* camera);

private:
    bool pressed_ = false;
    Vec2 pressAt_{0};
};

}  // namespace qv
