#pragma once
// The income gate of a battle button: the button works only while the battle's income has reached
// its threshold, and its label turns red while it has not. Nothing is deducted here.
#include "platform/core/component.h"

namespace qv {

class Button;
class Text;

class RefreshCd : public Component {
public:
    /// The button's label (its child "Text").
    Ref<Text> text;
    Ref<Button> btn;
    /// Income the button needs.
    float num = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace qv
