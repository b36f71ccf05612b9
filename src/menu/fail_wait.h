#pragma once
// A spinner: half a turn about z every `sheep` seconds, for ever, on real time (it turns while the
// game is paused).
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace qv {

class FailWait : public Component {
public:
    float sheep = 1;

    void Start() override;

private:
    Tween spin_;
};

}  // namespace qv
