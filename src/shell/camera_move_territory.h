#pragma once
// The territory camera: the player drags the map sideways within fixed bounds and zooms it with a
// pinch or the mouse wheel within limits; the rig glides after the point it is asked to be at. The
// camera and the rig may be one object.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace qv {

class Camera;

class CameraMoveTerritory : public Component {
public:
    /// The orthographic size to show.
    float distance = 0;
    /// Zoom sensitivity.
    float scaleFactor = 1;
    float maxDistance = 24;
    float minDistance = 14;
    /// The two finger positions of the previous pinch frame.
    Vec2 oldPosition1{0}, oldPosition2{0};
    /// The pointer position of the previous drag frame.
    Vec2 lastSingleTouchPosition{0};
    /// Where the rig is asked to be (it rests one unit behind it, along the view).
    Vec3 m_CameraOffset{0};
    /// The camera; the one on this object, else the main camera, when left unset.
    Ref<Camera> m_Camera;
    /// The mouse wheel zooms and the left button drags too.
    bool useMouse = true;
    /// The pan limits of m_CameraOffset's x.
    float xMin = -10, xMax = 10;
    /// The previous handled frame had one finger.
    bool m_IsSingleFinger = false;

    /// Takes the rig's position as its target and the camera's size as the size to show.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    /// Stops gliding (a focused model holds the camera meanwhile).
    void OnDisable() override;

    /// The map under `screenPoint` follows the pointer sideways from lastSingleTouchPosition.
    void Pan(Vec2 screenPoint);
    /// Starts again from a position and size the camera was put at.
    void Rest(Vec3 cameraPosition, float size);

private:
    Tween glide_;
    bool mousePan_ = false;
    bool touchOnInterface_ = false;
};

}  // namespace qv
