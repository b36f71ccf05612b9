#include "shell/self_adaption.h"

#include <cmath>

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "shell/camera_move.h"

namespace qv {

Ref<SelfAdaption> SelfAdaption::_SelfAdaption;

void SelfAdaption::Awake() { _SelfAdaption = this; }

void SelfAdaption::OnDestroy() {
    if (_SelfAdaption.get() == this) _SelfAdaption.reset();
}

int SelfAdaption::AspectHundredths(int width, int height) {
    if (width <= 0) return 0;
    return static_cast<int>(std::nearbyint(static_cast<double>(height) / width * 100.0));
}

CameraSizes SelfAdaption::SizesFor(int r) {
    switch (r) {
        case 60: return {15, 12, 16};
        case 56: case 50: case 45: case 46: case 49: return {14, 11, 15};
        case 75: case 71: case 70: return {18, 15, 19};
        case 67: return {17, 14, 18};
        case 80: return {20, 17, 21};
        default: return {16, 13, 17};
    }
}

CameraSizes SelfAdaption::SizesFor(int r, float framedSize) {
    const CameraSizes s = SizesFor(r);
    // NaN and sizes up to one screen leave the table as it is.
    const float k = framedSize > kOneScreenMap ? framedSize / kOneScreenMap : 1.f;
    return {s.size * k, s.minDistance * k, s.maxDistance * k};
}

void SelfAdaption::Start() {
    const int r = AspectHundredths(Screen::width(), Screen::height());
    aspectRatio = static_cast<float>(r) / 100.f;
    if (!_camera) _camera = GetComponent<Camera>();
    if (!_camera) _camera = Camera::main();
    Camera* cam = _camera.get();
    const float framed = cam ? cam->orthographicSize : 0.f;
    mapScale = framed > kOneScreenMap ? framed / kOneScreenMap : 1.f;
    const CameraSizes s = SizesFor(r, framed);
    if (cam) cam->orthographicSize = s.size;
    if (CameraMove* zoom = CameraMove::_CameraMove.get()) {
        zoom->distance = s.size;
        zoom->minDistance = s.minDistance;
        zoom->maxDistance = s.maxDistance;
    }
}

}  // namespace qv
