#pragma once
// The HUD holds a battle at its start screen (time scale 0) until the player taps it away; tests of
// the battle's timing start it at once.
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace qv::test {

/// One frame of no time (the HUD and everything made so far start), then the clock runs.
inline void HudStarted() {
    Engine::Get().Step(0);
    Time::timeScale(1);
}

}  // namespace qv::test
