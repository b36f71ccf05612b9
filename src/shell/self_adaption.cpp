/*
 * Chooses the camera's size, position and zoom limits for the screen. Start takes one of two
 * paths: without an outline it scales the table's sizes once, with one it calls Fit, and Update
 * calls Fit again whenever the screen's size changes. Fit projects the outline onto the camera's
 * axes, measures the strip FreeScreen leaves, and writes the result to the camera and to
 * CameraMove, which must agree on the zoom.
 */
#include "shell/self_adaption.h"

#include <algorithm>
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
    // A screen without width gives 0, which SizesFor answers with its default sizes.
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
    // At ratio 56 a framed size of 29 gives k = 2, so 14, 11 and 15 become 28, 22 and 30.
    return {s.size * k, s.minDistance * k, s.maxDistance * k};
}

void SelfAdaption::Start() {
    const int r = AspectHundredths(Screen::width(), Screen::height());
    aspectRatio = static_cast<float>(r) / 100.f;
    if (!_camera) _camera = GetComponent<Camera>();
    if (!_camera) _camera = Camera::main();
    if (!mapOutline.empty()) {
        Fit();
        return;
    }
    Camera* cam = _camera.get();
    // The scene's own size is the input here, so it is read before the camera's size is
    // overwritten below.
    const float framed = cam ? cam->orthographicSize : 0.f;
    mapScale = framed > kOneScreenMap ? framed / kOneScreenMap : 1.f;
    const CameraSizes s = SizesFor(r, framed);
    if (cam) cam->orthographicSize = s.size;
    framedSize = s.size;
    if (CameraMove* zoom = CameraMove::_CameraMove.get()) {
        zoom->distance = s.size;
        zoom->minDistance = s.minDistance;
        zoom->maxDistance = s.maxDistance;
    }
}

void SelfAdaption::Update() {
    if (mapOutline.empty() || (Screen::width() == fittedWidth_ && Screen::height() == fittedHeight_)) return;
    aspectRatio = static_cast<float>(AspectHundredths(Screen::width(), Screen::height())) / 100.f;
    Fit();
}

Rect SelfAdaption::FreeScreen() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float top = h, bottom = 0;
    for (const Ref<RectTransform>& e : hud) {
        RectTransform* rt = e.get();
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        const Rect box = rt->screenRect();
        if (box.width <= 0 || box.height <= 0) continue;
        // An element counts by its centre: above the middle its lower edge can bring the top down,
        // otherwise its upper edge can push the bottom up.
        if (box.center().y > h * 0.5f) top = std::min(top, box.y);
        else bottom = std::max(bottom, box.y + box.height);
    }
    // Elements that leave no strip between them would give a zero or negative height, so the whole
    // screen is used.
    if (top <= bottom) return {0, 0, w, h};
    return {0, bottom, w, top - bottom};
}

void SelfAdaption::Fit() {
    // Recorded before the early return, so Update does not call Fit every frame while there is no
    // camera.
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    Camera* cam = _camera.get();
    if (!cam || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
    Transform* t = cam->transform();
    const Vec3 eye = t->position(), right = t->right(), up = t->up();
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : mapOutline) {
        // Distances along the camera's right and up axes, in world units from its position; depth
        // plays no part in an orthographic view.
        const Vec2 v(glm::dot(p - eye, right), glm::dot(p - eye, up));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The floor keeps the division below finite when the outline is a single point or a line seen
    // end on.
    const Vec2 extent = glm::max(hi - lo, Vec2(1e-3f));
    const Rect free = FreeScreen();
    const float perUnit = kFill * std::min(free.width / extent.x, free.height / extent.y);
    // Orthographic size is half the view's height in world units: 1080 pixels at 40 pixels per
    // unit give 13.5.
    const float size = static_cast<float>(fittedHeight_) / (2 * perUnit);
    // The map's middle goes to the middle of the free screen; the camera's middle is the screen's.
    const Vec2 mid = (lo + hi) * 0.5f;
    // With 200 of 1080 pixels taken at the top, the free centre is 440 against 540, so at 40
    // pixels per unit the offset is -2.5 and the camera moves up 2.5 units, which lowers the map
    // on screen.
    const Vec2 offset = (free.center() - Vec2(fittedWidth_, fittedHeight_) * 0.5f) / perUnit;
    t->position(eye + right * (mid.x - offset.x) + up * (mid.y - offset.y));

    const CameraSizes table = SizesFor(AspectHundredths(fittedWidth_, fittedHeight_));
    const float k = size / table.size;
    CameraMove* zoom = CameraMove::_CameraMove.get();
    // A new screen keeps the player's zoom: the same share of the framed size.
    const float zoomed = zoom && framedSize > 0 ? zoom->distance / framedSize : 1.f;
    // framedSize changes only after the zoom share above was taken from its old value.
    mapScale = k;
    framedSize = size;
    cam->orthographicSize = size * zoomed;
    if (zoom) {
        zoom->minDistance = table.minDistance * k;
        zoom->maxDistance = table.maxDistance * k;
        zoom->distance = size * zoomed;
        // The limits are set before clamping, and the camera then takes the clamped distance so
        // that both hold the same size.
        zoom->Clamp();
        cam->orthographicSize = zoom->distance;
    }
}

}  // namespace qv
