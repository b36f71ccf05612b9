#pragma once
// A strip of clouds scrolling sideways: its anchored x grows by Speed per second and, past CloudWidth,
// jumps back by num widths, so a strip made of num copies side by side never shows its end.
#include "platform/core/component.h"

namespace qv {

class RectTransform;

class CloudControl : public Component {
public:
    float Speed = 0;
    float CloudWidth = 0;
    float num = 0;
    Ref<RectTransform> pos;

    void Start() override;
    void Update() override;

    /// The next anchored x from x after dt seconds.
    static float Step(float x, float speed, float width, float num, float dt);
};

}  // namespace qv
