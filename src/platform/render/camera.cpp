/*
 * Keeps the enabled cameras in one list and converts between world space and screen pixels.
 * ViewProjection joins the view and projection matrices and serves WorldToScreenPoint and the
 * render queue's culling. ScreenToWorldPoint goes the other way straight from the camera's
 * settings, without inverting that matrix, and ScreenPointToRay calls it twice.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/screen.h"

namespace qv {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera* Camera::main() {
    auto& cams = Enabled();
    for (Camera* c : cams)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Enabled();
    // Sorts a copy, so the enable order that main() relies on stays. Cameras of equal depth keep
    // that order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() {
    auto& cams = Enabled();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}
Camera::~Camera() { OnDisable(); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// Uses position and rotation only, so the object's scale does not affect the view. A point 5 units
// ahead ends at z = -5.
Mat4 Camera::ViewMatrix() const {
    // Left-handed view: the camera looks along +z; flip z to the GL convention.
    Mat4 world = glm::translate(Mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    Mat4 flip = glm::scale(Mat4(1), Vec3(1, 1, -1));
    return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 gives h = 5 and w = 10, a view 20 units wide and 10 high.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

const Mat4& Camera::ViewProjection() const {
    const Kept now{.valid = true,
                   .version = transform()->version(),
                   .orthographic = orthographic,
                   .size = orthographicSize,
                   .fov = fieldOfView,
                   .nearClip = nearClipPlane,
                   .farClip = farClipPlane,
                   .width = Screen::width(),
                   .height = Screen::height()};
    // A fresh kept_ has valid = false, so the first call builds the matrix. A new setting that
    // changes either matrix must also go into Kept, or a stale result is returned.
    if (!(kept_ == now)) {
        viewProjection_ = ProjectionMatrix() * ViewMatrix();
        kept_ = now;
    }
    return viewProjection_;
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
    // The ray starts on the near plane, not at the camera. Taking two depths works for both
    // projections.
    Vec3 nearP = ScreenToWorldPoint(Vec3(p, nearClipPlane));
    Vec3 farP = ScreenToWorldPoint(Vec3(p, farClipPlane));
    return {nearP, glm::normalize(farP - nearP)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec4 clip = ViewProjection() * Vec4(world, 1);
    Vec3 ndc = Vec3(clip) / (clip.w != 0 ? clip.w : 1.f);
    Vec3 local = transform()->InverseTransformPoint(world);
    return {(ndc.x * 0.5f + 0.5f) * Screen::width(), (ndc.y * 0.5f + 0.5f) * Screen::height(), local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    // z is the distance in front of the camera.
    float nx = s.x / Screen::width() * 2 - 1, ny = s.y / Screen::height() * 2 - 1;
    // TransformPoint applies the object's scale, so dividing by it first cancels it. At width 800,
    // x = 600 gives nx = 0.5.
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return transform()->TransformPoint(Vec3(nx * w, ny * h, s.z) / transform()->lossyScale());
    }
    // Half the view's height at distance 1: for 60 degrees about 0.577, so the top edge at s.z =
    // 10 is 5.77 units up.
    float th = std::tan(glm::radians(fieldOfView) * 0.5f);
    Vec3 dir(nx * th * aspect() * s.z, ny * th * s.z, s.z);
    Mat4 world = glm::translate(Mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return Vec3(world * Vec4(dir, 1));
}

}  // namespace qv
