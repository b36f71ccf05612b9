/*
 * Starts an endless back-and-forth drift from the cloud's initial x.
 */
#include "shell/cloud.h"

#include "platform/tween/tweens.h"

namespace qv {

void Cloud::Start() {
    drift_ = Tweens::MoveX(this, transform()->position().x + 3, 5.f).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace qv
