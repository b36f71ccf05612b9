/*
 * Waits, slides the object sideways by pos relative to where it stands, then destroys it.
 */
#include "menu/transitions.h"

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"

namespace qv {

void Transitions::Start() {
    Ref<GameObject> self(gameObject());
    Tweens::MoveX(this, pos, kSeconds).SetRelative().SetDelay(kDelay).OnComplete([self] {
        if (GameObject* g = self.get()) Destroy(g);
    });
}

}  // namespace qv
