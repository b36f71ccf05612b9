/*
 * Turns pinch and wheel input into `distance` during Update, then copies it to the camera in
 * LateUpdate.
 */
#include "shell/camera_move.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "shell/camera_zoom.h"

namespace qv {

Ref<CameraMove> CameraMove::_CameraMove;

void CameraMove::Awake() { _CameraMove = this; }

void CameraMove::OnDestroy() {
    // A newer instance may have taken the static reference in its Awake; that one must stay.
    if (_CameraMove.get() == this) _CameraMove.reset();
}

void CameraMove::Start() { camera_zoom::FindCamera(*this); }

void CameraMove::Clamp() { camera_zoom::Clamp(*this); }

void CameraMove::Update() {
    const int touches = Input::touchCount();
    if (touches == 1 && !EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) m_IsSingleFinger = true;
    if (touches == 2) {
        const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        if (!EventSystem::IsPointerOverGameObject(t0.fingerId)) {
            // Starting from the current positions makes the first change of spread zero: fingers
            // landing 200 apart give 200 - 200, so the view does not jump.
            if (m_IsSingleFinger) {
                oldPosition1 = t0.position;
                oldPosition2 = t1.position;
            }
            camera_zoom::Pinch(*this, t0, t1);
            m_IsSingleFinger = false;
        }
    }
    camera_zoom::Wheel(*this);
}

void CameraMove::LateUpdate() { ApplySize(); }

void CameraMove::ApplySize() {
    if (Camera* cam = m_Camera.get()) cam->orthographicSize = distance;
}

}  // namespace qv
