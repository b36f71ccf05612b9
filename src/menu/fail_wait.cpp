/*
 * Starts one endless tween that turns the object, replacing an unusable half-turn time first.
 */
#include "menu/fail_wait.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace qv {

void FailWait::Start() {
    // The negated test also catches NaN, which `sheep <= 0` would let through.
    if (!(sheep > 0)) {
        QV_LOG_WARN("FailWait on \"%s\": %g seconds per half turn; turning once a second", gameObject()->name.c_str(),
                    static_cast<double>(sheep));
        sheep = 1;
    }
    spin_ = Tweens::RotateBy(this, Vec3(0, 0, 180), sheep)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental)
                .SetUpdate(UpdateType::Unscaled)
                .SetAutoKill(false);
}

}  // namespace qv
