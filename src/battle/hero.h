#pragma once
// A hero model of the gallery, with its optional effect objects; the hero preview reads `eff` to tell
// whether a strike is still playing.
#include "platform/core/component.h"

namespace qv {

class Animator;

class Hero : public Component {
public:
    Ref<Animator> animator;
    /// Shown from the first frame and while a strike plays (the model's motion hides it again).
    Ref<GameObject> eff;
    Ref<GameObject> effect;

    void Start() override;
    void Show();
    void Close();
};

}  // namespace qv
