#include "shell/camera_move_territory.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "shell/camera_zoom.h"

namespace qv {

void CameraMoveTerritory::Awake() {
    camera_zoom::FindCamera(*this);
    m_CameraOffset = transform()->position();
    if (Camera* cam = m_Camera.get()) distance = cam->orthographicSize;
}

void CameraMoveTerritory::OnDisable() { glide_.Kill(); }

void CameraMoveTerritory::Rest(Vec3 cameraPosition, float size) {
    glide_.Kill();
    const Camera* cam = m_Camera.get();
    m_CameraOffset = cameraPosition + (cam ? cam->transform()->forward() : Vec3(0));
    distance = size;
}

void CameraMoveTerritory::Pan(Vec2 screenPoint) {
    const Camera* cam = m_Camera.get();
    if (!cam) return;
    const Vec3 a = cam->ScreenToWorldPoint(Vec3(lastSingleTouchPosition, -1));
    const Vec3 b = cam->ScreenToWorldPoint(Vec3(screenPoint, -1));
    m_CameraOffset.x = std::clamp(m_CameraOffset.x - (b - a).x, xMin, std::max(xMin, xMax));
    lastSingleTouchPosition = screenPoint;
}

void CameraMoveTerritory::Update() {
    const int touches = Input::touchCount();
    // A finger that lands on the interface (a button, a page) does not drag the map, even once it
    // slides off it.
    if (touches >= 1 && Input::GetTouch(0).phase == TouchPhase::Began)
        touchOnInterface_ = EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    if (touches >= 1 && !touchOnInterface_ && !EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) {
        const Touch t0 = Input::GetTouch(0);
        if (touches == 1) {
            if (t0.phase == TouchPhase::Began || !m_IsSingleFinger) lastSingleTouchPosition = t0.position;
            if (t0.phase == TouchPhase::Moved) Pan(t0.position);
            m_IsSingleFinger = true;
        } else if (touches == 2) {
            const Touch t1 = Input::GetTouch(1);
            // Two fingers that land together start a pinch as well as a second finger after the first.
            if (m_IsSingleFinger || t0.phase == TouchPhase::Began || t1.phase == TouchPhase::Began) {
                oldPosition1 = t0.position;
                oldPosition2 = t1.position;
            }
            camera_zoom::Pinch(*this, t0, t1);
            m_IsSingleFinger = false;
        }
    }
    camera_zoom::Wheel(*this);
    if (useMouse) {
        if (Input::GetMouseButtonDown(0)) {
            lastSingleTouchPosition = Input::mousePosition();
            mousePan_ = !EventSystem::IsPointerOverGameObject();
        }
        if (Input::GetMouseButton(0) && mousePan_) Pan(Input::mousePosition());
    }
}

void CameraMoveTerritory::LateUpdate() {
    Camera* cam = m_Camera.get();
    if (!cam) return;
    cam->orthographicSize = distance;
    // A new glide every frame from where the rig is: it follows its target smoothly.
    glide_.Kill();
    glide_ = Tweens::Move(this, m_CameraOffset - cam->transform()->forward(), 0.5f);
}

}  // namespace qv
