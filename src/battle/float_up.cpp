/*
 * Builds two paused one-second tweens in Awake, which must run before Up, and replays them on each
 * call. Unscaled time keeps them running while game time stands still.
 */
#include "battle/float_up.h"

#include "platform/ui/ui_tweens.h"

namespace qv {

void FloatUp::Awake() {
    text = GetComponent<Text>();
    // Auto-kill is off so that a finished tween can be restarted.
    if (Text* t = text.get())
        textFade = Tweens::Fade(t, 0.f, 1.f).SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause();
    Ref<GameObject> self(gameObject());
    textMove = Tweens::MoveY(gameObject(), 5.f, 1.f)
                   .SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(UpdateType::Unscaled)
                   .OnComplete([self] {
                       if (GameObject* g = self.get()) g->SetActive(false);
                   })
                   .Pause();
}

void FloatUp::Up() {
    textFade.Restart();
    textMove.Restart();
}

}  // namespace qv
