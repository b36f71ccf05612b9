/*
 * Bobs its object and answers a tap, seen through the territory's camera or else the main one,
 * with the locked notice.
 */
#include "shell/click.h"

#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "shell/upgrade_territory.h"

namespace qv {

void Click::Start() {
    bob_ = Tweens::LocalMoveY(this, transform()->localPosition().y + y, times).SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Yoyo).SetUpdate(UpdateType::Unscaled);
}

void Click::Update() {
    UpgradeTerritory* u = UpgradeTerritory::_upgradeTerritory.get();
    const Camera* cam = u && u->_camera ? u->_camera.get() : Camera::main();
    // The tap is tested first, so ObjectTap is asked every frame, even without a territory.
    if (tap_.Tapped(gameObject(), cam) && u) u->ShowLockedNotice();
}

}  // namespace qv
