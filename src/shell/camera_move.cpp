#include "shell/camera_move.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace qv {

Ref<CameraMove> CameraMove::_CameraMove;

void CameraMove::Awake() { _CameraMove = this; }

void CameraMove::OnDestroy() {
    if (_CameraMove.get() == this) _CameraMove.reset();
}

void CameraMove::Start() {
    if (!m_Camera) m_Camera = GetComponent<Camera>();
    if (!m_Camera) m_Camera = Camera::main();
}

void CameraMove::Clamp() { distance = std::clamp(distance, minDistance, std::max(minDistance, maxDistance)); }

void CameraMove::Update() {
    const int touches = Input::touchCount();
    if (touches == 1 && !EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) m_IsSingleFinger = true;
    if (touches == 2) {
        const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        if (!EventSystem::IsPointerOverGameObject(t0.fingerId)) {
            if (m_IsSingleFinger) {
                oldPosition1 = t0.position;
                oldPosition2 = t1.position;
            }
            if (t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved) {
                const float now = glm::distance(t0.position, t1.position);
                const float before = glm::distance(oldPosition1, oldPosition2);
                distance -= (now - before) * scaleFactor * Time::deltaTime();
                Clamp();
                oldPosition1 = t0.position;
                oldPosition2 = t1.position;
            }
            m_IsSingleFinger = false;
        }
    }
    if (useMouse) {
        const float wheel = Input::GetAxis("Mouse ScrollWheel");
        if (wheel != 0) {
            distance -= wheel * scaleFactor;
            Clamp();
        }
    }
}

void CameraMove::LateUpdate() { ApplySize(); }

void CameraMove::ApplySize() {
    if (Camera* cam = m_Camera.get()) cam->orthographicSize = distance;
}

}  // namespace qv
