#pragma once
// Corrects a camera's size once, as it is created, so that a screen of any shape shows the same width
// as the 1920 x 1080 reference screen.
#include "platform/core/component.h"

namespace qv {

class Camera;

class GameCamera : public Component {
public:
    static Ref<GameCamera> _gameCamera;

    /// The reference screen.
    static constexpr float width = 1920, height = 1080;
    /// The corrected size (the territory scene restores its camera to it).
    float orthographicSize = 0;
    /// The camera; the one on this object, else the main camera, when left unset.
    Ref<Camera> camera;

    void Awake() override;
    void OnDestroy() override;

    /// size x (screen height / screen width) / (1080 / 1920).
    static float Corrected(float size, int screenWidth, int screenHeight);
};

}  // namespace qv
