/*
 * The tween repeats without end and is not discarded by itself; a full beat, down and back, takes
 * 1.6 s.
 */
#include "shell/stretch.h"

#include "platform/tween/tweens.h"

namespace qv {

void Stretch::Start() {
    pulse_ = Tweens::ScaleTo(this, 0.7f, 0.8f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUpdate(UpdateType::Unscaled)
                 .SetAutoKill(false);
}

}  // namespace qv
