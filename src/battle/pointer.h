#pragma once
// The battle's view of the primary pointer (the first touch, or the left mouse button) and the haptic
// pulse of a handled tap.
#include "platform/core/math.h"

namespace qv {

struct PointerState {
    bool held = false;    // pressed during this frame
    Vec2 position{0};     // pixels, origin bottom left
    int touchCount = 0;
    bool began = false;   // the first touch began this frame
    int tapCount = 0;
};

PointerState ReadPointer();
/// A light-impact pulse (when haptics are switched on).
void HapticPulse();

}  // namespace qv
