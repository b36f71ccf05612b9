#pragma once
// The rising income number over a building: it rises to height 5 while fading out, then hides.
#include "platform/core/component.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"

namespace qv {

class FloatUp : public Component {
public:
    Ref<Text> text;
    Tween textFade, textMove;

    void Awake() override;
    /// Replays the rise from the rest position at full opacity.
    void Up();
};

}  // namespace qv
