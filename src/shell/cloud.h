#pragma once
// A cloud that drifts three units to the right over 5 s and back, for ever, in game time.
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace qv {

class Cloud : public Component {
public:
    void Start() override;

private:
    Tween drift_;
};

}  // namespace qv
