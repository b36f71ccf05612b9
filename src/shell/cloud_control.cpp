/*
 * Moves the strip's anchored x every frame and leaves its y alone.
 */
#include "shell/cloud_control.h"

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace qv {

void CloudControl::Start() { pos = GetComponent<RectTransform>(); }

float CloudControl::Step(float x, float speed, float width, float n, float dt) {
    x += speed * dt;
    // Subtracting keeps the overshoot: with width 100 and n 2, 103 becomes -97, not -100.
    if (x > width) x -= width * n;
    return x;
}

void CloudControl::Update() {
    RectTransform* r = pos.get();
    if (!r) return;
    const Vec2 p = r->anchoredPosition();
    r->anchoredPosition(Vec2(Step(p.x, Speed, CloudWidth, num, Time::deltaTime()), p.y));
}

}  // namespace qv
