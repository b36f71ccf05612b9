/*
 * Recognises a tap from two frames: the press remembers whether it began on the target and where,
 * and the release checks distance and target again. Tapped must see both frames, because the press
 * lives in pressed_ between calls.
 */
#include "shell/object_tap.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace qv {
namespace {

bool Under(const GameObject* target, const Camera* camera, Vec2 at) {
    RaycastHit hit;
    if (!Physics::RaycastFromScreen(camera, at, 1000, Physics::kAllLayers, hit)) return false;
    const Transform* t = hit.transform();
    return t && t->IsChildOf(target->transform());
}

}  // namespace

bool ObjectTap::Tapped(const GameObject* target, const Camera* camera) {
    if (!target || !camera) return false;
    const Vec2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // The interface is checked only at the press; a press that starts on it leaves pressed_
        // false, so its release cannot count.
        pressed_ = !EventSystem::IsPointerOverGameObject() && Under(target, camera, at);
        pressAt_ = at;
    }
    if (!Input::GetMouseButtonUp(0) || !pressed_) return false;
    // Cleared before the distance test, so a failed release also ends the gesture.
    pressed_ = false;
    return glm::distance(at, pressAt_) < EventSystem::pixelDragThreshold && Under(target, camera, at);
}

}  // namespace qv
