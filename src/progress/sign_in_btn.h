#pragma once
// One day of the sign-in calendar: its number (the object's name), its reward, and the tick of a day
// taken. A tap after today's reward brings up the notice that it was taken already.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace qv {

class SignInBtn : public Component {
public:
    int32_t dayNum = 0;
    Ref<Button> btn;
    /// "x " and the reward.
    Ref<Text> signRewardText;
    Tween tween;
    /// The tick of a day taken.
    Ref<GameObject> get;

    void Start() override;
    /// 2 taken (tick shown), 1 today, 0 ahead.
    void UpdateSignBtn(int state, int32_t signReward);
    int state() const { return state_; }
    /// Tap handler.
    void Btn();

private:
    void SetUp();
    bool setUp_ = false;
    int state_ = 0;
};

}  // namespace qv
