/*
 * Scales the camera's size by the screen's shape in Awake and keeps the result for others to
 * restore.
 */
#include "shell/game_camera.h"

#include "platform/core/screen.h"
#include "platform/render/camera.h"

namespace qv {

Ref<GameCamera> GameCamera::_gameCamera;

float GameCamera::Corrected(float size, int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return size;
    // Size 9 becomes 12 on a 1440 x 1080 screen: 0.75 / 0.5625 is 4/3.
    return size * (static_cast<float>(screenHeight) / static_cast<float>(screenWidth)) / (height / width);
}

void GameCamera::Awake() {
    _gameCamera = this;
    if (!camera) camera = GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    Camera* cam = camera.get();
    if (!cam) return;
    // Reads the size it then overwrites, so a second run would correct it twice.
    orthographicSize = Corrected(cam->orthographicSize, Screen::width(), Screen::height());
    cam->orthographicSize = orthographicSize;
}

void GameCamera::OnDestroy() {
    if (_gameCamera.get() == this) _gameCamera.reset();
}

}  // namespace qv
