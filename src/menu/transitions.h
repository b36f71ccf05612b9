#pragma once
// A decoration that waits half a second, travels `pos` along the world x axis in 2 s and goes away.
#include "platform/core/component.h"

namespace qv {

class Transitions : public Component {
public:
    float pos = 0;

    static constexpr float kDelay = 0.5f;
    static constexpr float kSeconds = 2;

    void Start() override;
};

}  // namespace qv
