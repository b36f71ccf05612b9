/*
 * Keeps each setting's stored number, its effect and its two images in step. Press works out the
 * new value, writes it, then passes it to Apply for the sound or haptics and to Show for the
 * picture. Restore replays only a stored 0, because on is the default.
 */
#include "shell/settings.h"

#include "platform/device/haptics.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progress/store_keys.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

// Replaces the whole colour, so a tint set on the image is lost; a missing button or image is
// skipped.
void Look(const Ref<Button>& b, float alpha) {
    if (Button* button = b.get())
        if (Image* img = button->GetComponent<Image>()) img->color = Color(1, 1, 1, alpha);
}

}  // namespace

const char* Settings::Key(Setting s) {
    switch (s) {
        case Setting::Music: return keys::Music;
        case Setting::Sound: return keys::Sound;
        case Setting::Vibration: return keys::Vibration;
    }
    return keys::Music;
}

int Settings::Stored(Setting s) { return Store::GetInt(Key(s), keys::SettingOnDefault); }

int Settings::Press(Setting s, bool offImage, const TogglePair& pair) {
    const int stored = Stored(s);
    // For 0 and 1 both images simply flip the value. They differ on other numbers: a stored 5
    // becomes 0 from the off image and 1 from the on image.
    const int value = offImage ? (stored == 0 ? 1 : 0) : (stored == 1 ? 0 : 1);
    Store::SetInt(Key(s), value);
    Apply(s, value);
    Show(pair, value == 1);
    return value;
}

void Settings::Apply(Setting s, int value) {
    if (s == Setting::Vibration) {
        Haptics::enabled(value == 1);
        return;
    }
    AudioManager* audio = AudioManager::_instance.get();
    // Without an audio manager the value stays stored, and a later Restore can still apply a 0.
    if (!audio) return;
    // The ambient player is left alone: a battle's background sound plays on with the music off.
    AudioSource* player = s == Setting::Music ? audio->MusicPlayer.get() : audio->SoundPlayer.get();
    if (player) player->volume(static_cast<float>(value));
}

void Settings::Show(const TogglePair& pair, bool isOn) {
    Look(pair.on, isOn ? 1.f : 0.f);
    Look(pair.off, isOn ? 0.f : 1.f);
}

void Settings::Restore(Setting s, const TogglePair& pair, bool switchHaptics) {
    if (Stored(s) != 0) return;
    if (s != Setting::Vibration || switchHaptics) Apply(s, 0);
    Show(pair, false);
}

}  // namespace qv
