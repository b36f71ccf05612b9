#pragma once
// A tappable model of the home territory: it bobs until tapped; a tap brings the territory camera
// close to it and opens the kind's upgrade page with the other models out of the way; the page's
// back button returns to the overview.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "shell/object_tap.h"

namespace qv {

class CameraMovement : public Component {
public:
    /// Camera position while this model is focused.
    Vec3 pos{0};
    /// Bob height and duration in seconds.
    float y = 0.4f;
    float times = 1.5f;
    Tween move;
    /// This kind's upgrade page.
    Ref<GameObject> page;
    /// Indexes in the territory's model list of the four other kinds.
    int one = 0, two = 0, three = 0, four = 0;
    /// The page's top-level notice.
    Ref<GameObject> highest;
    /// Holder of the upgrade button (child 0) and its cost label (child 1).
    Ref<GameObject> btn;

    /// Orthographic size of the camera on a focused model.
    static constexpr float kFocusSize = 13;
    /// Where the camera goes back to on the overview.
    static constexpr Vec3 kOverviewPosition{0, 34.39f, -47.92f};

    void Start() override;
    void Update() override;

    /// What a tap on the model does.
    void Focus();
    /// The page's back button: the overview again.
    void Return();
    /// Every kind's model shown when unlocked, its placeholder otherwise.
    void Show();

private:
    ObjectTap tap_;
};

}  // namespace qv
