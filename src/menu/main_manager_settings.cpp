// The settings pop-up's toggles in the hub: music, sound effects and vibration, each on two
// overlapping image buttons; the same rules as in a battle.
#include "menu/main_manager.h"
#include "platform/ui/button.h"
#include "shell/settings.h"
#include "sound/audio_manager.h"

namespace qv {

void MainManager::SetInitToggles() {
    const std::pair<Ref<Button>, void (MainManager::*)()> handlers[] = {
        {musicOff, &MainManager::MusicOff},         {musicOn, &MainManager::MusicOn},
        {soundOff, &MainManager::SoundOff},         {soundOn, &MainManager::SoundOn},
        {vibrationOff, &MainManager::VibrationOff}, {vibrationOn, &MainManager::VibrationOn},
    };
    for (const auto& [button, handler] : handlers)
        if (Button* b = button.get()) b->onClick.AddListener(this, handler);
    Settings::Restore(Setting::Music, {musicOff, musicOn}, true);
    Settings::Restore(Setting::Sound, {soundOff, soundOn}, true);
    // The hub is where a stored "off" reaches the haptics switch after a start.
    Settings::Restore(Setting::Vibration, {vibrationOff, vibrationOn}, true);
}

void MainManager::MusicOff() {
    PlaySound("clickMenu");
    Settings::Press(Setting::Music, true, {musicOff, musicOn});
}
void MainManager::MusicOn() {
    PlaySound("clickMenu");
    Settings::Press(Setting::Music, false, {musicOff, musicOn});
}
void MainManager::SoundOff() {
    PlaySound("clickMenu");
    Settings::Press(Setting::Sound, true, {soundOff, soundOn});
}
void MainManager::SoundOn() {
    PlaySound("clickMenu");
    Settings::Press(Setting::Sound, false, {soundOff, soundOn});
}
void MainManager::VibrationOff() {
    PlaySound("clickMenu");
    Settings::Press(Setting::Vibration, true, {vibrationOff, vibrationOn});
}
void MainManager::VibrationOn() {
    PlaySound("clickMenu");
    Settings::Press(Setting::Vibration, false, {vibrationOff, vibrationOn});
}

}  // namespace qv
