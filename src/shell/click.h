#pragma once
// A locked kind's placeholder in the home territory: it bobs, and a tap shows the notice that the
// kind is still locked.
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "shell/object_tap.h"

namespace qv {

class Click : public Component {
public:
    /// Bob height and duration in seconds.
    float y = 0.3f;
    float times = 1.8f;

    void Start() override;
    void Update() override;

private:
    Tween bob_;
    ObjectTap tap_;
};

}  // namespace qv
