/*
 * Grows, shifts and fades one object from the look it was built with. Awake records the starting
 * scale, position and alpha, and Apply derives each frame's look from those and the age, so errors
 * do not build up. Life and delay must be set before Awake, which fixes the removal time.
 */
#include "content/flourish.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {

void Flourish::Awake() {
    scale0_ = transform()->localScale();
    pos0_ = transform()->localPosition();
    if (auto* r = GetComponent<MeshRenderer>(); r && r->material) {
        own_ = std::make_shared<Material>(*r->material);
        own_->transparent = true;
        r->material = own_;
        alpha0_ = own_->color.a;
    } else if (auto* b = GetComponent<Billboard>()) {
        board_ = b;
        alpha0_ = b->color.a;
    }
    Destroy(gameObject(), std::max(life, 0.f) + std::max(delay, 0.f));
    Apply();
}

void Flourish::Update() {
    age_ += Time::deltaTime();
    Apply();
}

void Flourish::Apply() {
    const float t = age_ - delay;
    const float k = life > 0 ? std::clamp(t / life, 0.f, 1.f) : 1.f;
    const float m = motionTime > 0 ? std::clamp(t / motionTime, 0.f, 1.f) : 1.f;
    const float out = 1 - (1 - m) * (1 - m);  // easing out
    Transform* tr = transform();
    tr->localScale(scale0_ * glm::mix(Vec3(1), grow, out));
    tr->localPosition(pos0_ + move * out);
    float alpha = alpha0_;
    // A negative t means the delay is still running, so the look stays invisible. With fadeFrom at
    // 0.5, three quarters through the life leaves half the starting alpha.
    if (t < 0) alpha = 0;
    else if (k > fadeFrom) alpha *= fadeFrom < 1 ? 1 - (k - fadeFrom) / (1 - fadeFrom) : 0.f;
    if (own_) {
        own_->color.a = alpha;
        return;
    }
    Billboard* b = board_.get();
    if (!b) b = GetComponent<Billboard>();
    if (b) b->color.a = alpha;
}

}  // namespace qv::content
