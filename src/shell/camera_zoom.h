#pragma once
// The zoom the battle and territory cameras share: a two-finger pinch and the mouse wheel change the
// orthographic size to show, held within limits. A rig is any component with the fields `distance`,
// `scaleFactor`, `minDistance`, `maxDistance`, `oldPosition1`, `oldPosition2`, `useMouse` and `m_Camera`.
#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace qv::camera_zoom {

/// The camera on the rig's object, else the main camera, when none is set.
template <class Rig>
void FindCamera(Rig& rig) {
    if (!rig.m_Camera) rig.m_Camera = rig.template GetComponent<Camera>();
    if (!rig.m_Camera) rig.m_Camera = Camera::main();
}

/// Holds the size within the limits (the lower one wins should they cross).
template <class Rig>
void Clamp(Rig& rig) {
    rig.distance = std::clamp(rig.distance, rig.minDistance, std::max(rig.minDistance, rig.maxDistance));
}

/// A pinch frame from the fingers' last positions: when either finger moved, the size changes by the
/// change of their spread, and the positions become the last ones.
template <class Rig>
void Pinch(Rig& rig, const Touch& t0, const Touch& t1) {
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
    const float now = glm::distance(t0.position, t1.position);
    const float before = glm::distance(rig.oldPosition1, rig.oldPosition2);
    rig.distance -= (now - before) * rig.scaleFactor * Time::deltaTime();
    Clamp(rig);
    rig.oldPosition1 = t0.position;
    rig.oldPosition2 = t1.position;
}

/// A wheel notch away from the player shows less, when the rig takes the mouse.
template <class Rig>
void Wheel(Rig& rig) {
    if (!rig.useMouse) return;
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel == 0) return;
    rig.distance -= wheel * rig.scaleFactor;
    Clamp(rig);
}

}  // namespace qv::camera_zoom
