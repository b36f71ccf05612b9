#pragma once
// Marks a button that asks for rewarded advertisements: on its first frame it joins the audio
// player's list, so the ad adapters can make it pressable again when an advertisement arrives.
#include "platform/core/component.h"

namespace qv {

class AdButton : public Component {
public:
    void Start() override;
};

}  // namespace qv
