#pragma once
// A pulse: the object shrinks to 0.7 and grows back over 0.8 s each way, for ever, in real time (it
// keeps beating while the game is paused).
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace qv {

class Stretch : public Component {
public:
    void Start() override;

private:
    Tween pulse_;
};

}  // namespace qv
