#pragma once
// The battle camera's zoom: a two-finger pinch and the mouse wheel change the size shown, within
// limits that follow the screen's shape (see SelfAdaption); the size reaches the camera late in the
// frame, after everything that moves has moved.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

class Camera;

class CameraMove : public Component {
public:
    static Ref<CameraMove> _CameraMove;

    /// The orthographic size to show.
    float distance = 16;
    /// Zoom sensitivity.
    float scaleFactor = 1;
    float maxDistance = 17;
    float minDistance = 13;
    /// The two finger positions of the previous pinch frame.
    Vec2 oldPosition1{0}, oldPosition2{0};
    /// The camera; the one on this object, else the main camera, when left unset.
    Ref<Camera> m_Camera;
    /// The mouse wheel zooms too.
    bool useMouse = true;
    /// The next two-finger frame starts a new pinch (so the first one does not jump).
    bool m_IsSingleFinger = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Applies `distance` to the camera now.
    void ApplySize();
    /// Keeps `distance` within the limits.
    void Clamp();
};

}  // namespace qv
