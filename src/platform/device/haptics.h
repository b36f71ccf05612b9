#pragma once
// Vibration pulses with a global switch. The desktop has no motor: pulses are only counted.
#include <cstdint>
#include <functional>

namespace qv {

class Haptics {
public:
    /// The switch (the game's vibration setting). Default on.
    static bool enabled();
    static void enabled(bool on);
    /// A light-impact pulse; nothing while switched off.
    static void LightImpact();
    /// Pulses given since the start (or the last ResetCount).
    static uint32_t pulseCount();
    static void ResetCount();
    /// Where pulses go on a device with a motor (a backend installs it); empty: counted only.
    static void SetDevice(std::function<void()> pulse);
};

}  // namespace qv
