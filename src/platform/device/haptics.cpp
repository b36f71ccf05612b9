/*
 * Counts pulses while the switch is on and hands each to the installed device function, if there
 * is one.
 */
#include "platform/device/haptics.h"

namespace qv {

namespace {
struct State {
    bool enabled = true;
    uint32_t pulses = 0;
    std::function<void()> device;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Haptics::enabled() { return S().enabled; }
void Haptics::enabled(bool on) { S().enabled = on; }
void Haptics::LightImpact() {
    if (!S().enabled) return;
    // Stops at the maximum instead of wrapping to 0; the device still gets its pulse.
    if (S().pulses < UINT32_MAX) ++S().pulses;
    if (S().device) S().device();
}
uint32_t Haptics::pulseCount() { return S().pulses; }
void Haptics::ResetCount() { S().pulses = 0; }
void Haptics::SetDevice(std::function<void()> pulse) { S().device = std::move(pulse); }

}  // namespace qv
