/*
 * Enabling the object starts the opening, and Close() runs the reverse and finally disables the
 * object, which readies it for the next enabling. Both scale tweens act on the same window, so
 * each path pauses one before restarting the other. The closing_ flag is set from Close() until
 * the object hides or is enabled again.
 */
#include "menu/pop_up.h"

#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "sound/audio_manager.h"

namespace qv {

void PopUp::Awake() {
    if (!background) background = GetComponent<Image>();
    Build();
}

void PopUp::Build() {
    // With no window yet, built_ stays false, so a later OnEnable can still build.
    if (built_ || !window) return;
    built_ = true;
    // Built once and replayed: the captured start values are the closed and the open scale.
    open_ = Tweens::ScaleTo(window, 1.f, kSeconds)
                .SetEase(Ease::OutBack)
                .SetAutoKill(false)
                .SetUpdate(UpdateType::Unscaled)
                .Pause();
    close_ = Tweens::ScaleTo(window, 0.f, kSeconds)
                 .SetEase(Ease::InBack)
                 .SetAutoKill(false)
                 .SetUpdate(UpdateType::Unscaled)
                 .Pause();
}

void PopUp::OnEnable() {
    Build();
    closing_ = false;
    if (GameObject* g = hiddenWhileOpen.get()) g->SetActive(false);
    PlaySound(openSound);
    if (Image* bg = background.get()) {
        bg->alpha(0);
        Tweens::Fade(bg, kDimmed, fadeIn).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    }
    close_.Pause();
    open_.Restart();
}

void PopUp::Close() {
    // A second press during the closing is ignored, or sound and fade would start twice.
    if (closing_ || !gameObject()->activeInHierarchy()) return;
    closing_ = true;
    PlaySound(closeSound);
    open_.Pause();
    close_.Restart();
    Ref<PopUp> self(this);
    auto hide = [self] {
        if (PopUp* p = self.get()) {
            p->closing_ = false;
            if (GameObject* g = p->hiddenWhileOpen.get()) g->SetActive(true);
            p->gameObject()->SetActive(false);
        }
    };
    // Without a dimmer an empty tween of the same length supplies the delay before hide.
    if (Image* bg = background.get())
        Tweens::Fade(bg, 0, kSeconds).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled).OnComplete(hide);
    else
        Tweens::Float(this, 0, 1, kSeconds, [](float) {}).SetUpdate(UpdateType::Unscaled).OnComplete(hide);
}

}  // namespace qv
