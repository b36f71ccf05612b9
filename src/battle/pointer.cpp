/*
 * Reads the first touch if there is one and otherwise the left mouse button, for which began stays
 * false and both counts stay 0.
 */
#include "battle/pointer.h"

#include "platform/device/haptics.h"
#include "platform/input/input.h"

namespace qv {

PointerState ReadPointer() {
    PointerState p;
    p.touchCount = Input::touchCount();
    if (p.touchCount > 0) {
        const Touch t = Input::GetTouch(0);
        p.held = true;
        p.position = t.position;
        p.began = t.phase == TouchPhase::Began;
        p.tapCount = t.tapCount;
    } else if (Input::GetMouseButton(0)) {
        p.held = true;
        p.position = Input::mousePosition();
    }
    return p;
}

void HapticPulse() { Haptics::LightImpact(); }

}  // namespace qv
