#pragma once
// Hands a scene's rewarded-advertisement buttons to the audio player's list on the first frame (the
// buttons themselves sit on hidden panels), so the ad adapters can make them pressable again when an
// advertisement arrives.
#include <vector>

#include "platform/core/component.h"

namespace qv {

class Button;

class AdButtons : public Component {
public:
    std::vector<Ref<Button>> buttons;

    void Start() override;
};

}  // namespace qv
