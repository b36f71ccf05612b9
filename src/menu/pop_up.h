#pragma once
// A pop-up on a full-screen dimmer: showing its object fades the dimmer to 2/3 while the window
// scales in (out-back, 0.8 s); Close() scales it out (in-back) and hides the object when the dimmer's
// fade-out ends. Both run in real time, so they play while the game is paused.
#include <string>

#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace qv {

class PopUp : public Component {
public:
    /// The window that scales; it sits at scale 0 while closed.
    Ref<GameObject> window;
    /// The dimmer (usually the image on this object).
    Ref<Image> background;
    /// Hidden while the pop-up is open, shown again once it has closed (the hub's level label).
    Ref<GameObject> hiddenWhileOpen;
    float fadeIn = 0.1f;
    std::string openSound = "showMenu";
    std::string closeSound = "clickMenu";

    static constexpr float kDimmed = 170.f / 255.f;
    static constexpr float kSeconds = 0.8f;

    void Awake() override;
    void OnEnable() override;
    /// Button handler: closes with the animation; the object hides once the dimmer has faded out.
    void Close();
    bool closing() const { return closing_; }

private:
    void Build();
    Tween open_, close_;
    bool built_ = false;
    bool closing_ = false;
};

}  // namespace qv
