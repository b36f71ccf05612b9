#pragma once
// The settings toggles shared by the battle HUD and the main menu: music, sound effects and
// vibration, stored as 1 (on) or 0 (off), applied to the players and the haptics switch, and shown on
// the two overlapping images of each toggle.
#include "platform/core/component.h"

namespace qv {

class Button;

enum class Setting { Music, Sound, Vibration };

/// The two overlapping image buttons of one toggle.
struct TogglePair {
    Ref<Button> off;
    Ref<Button> on;
};

class Settings {
public:
    /// "Music", "Sound" or "Vibration".
    static const char* Key(Setting s);
    /// The stored value (1 when absent).
    static int Stored(Setting s);
    /// A toggle handler's work after its click sound: the new value from the stored one (the off
    /// image: 1 from 0, else 0; the on image: 0 from 1, else 1), written, applied and shown on both
    /// images. Returns the new value.
    static int Press(Setting s, bool offImage, const TogglePair& pair);
    /// Volume 1 or 0 on the music or effects player; the haptics switch on or off.
    static void Apply(Setting s, int value);
    /// On: the on image opaque white, the off image transparent; off: the reverse.
    static void Show(const TogglePair& pair, bool isOn);
    /// A screen's start: a stored 0 silences its player (switches haptics off only if asked) and
    /// shows the off state; anything else leaves the scene's look and the players as they are.
    static void Restore(Setting s, const TogglePair& pair, bool switchHaptics);
};

}  // namespace qv
