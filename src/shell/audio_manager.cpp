/*
 * Plays named clips through three audio sources, two for music and one for single sounds. Each
 * play call loads its clip first, so a missing clip or source leaves the current playback
 * untouched.
 */
#include "shell/audio_manager.h"

#include "platform/core/engine.h"
#include "platform/core/resources.h"

namespace qv {

Ref<AudioManager> AudioManager::_instance;

void AudioManager::Awake() {
    // A surplus copy must leave here, before it adds sources to its own object.
    if (!KeepSingle(this, _instance)) return;
    if (!MusicPlayer) MusicPlayer = gameObject()->AddComponent<AudioSource>();
    if (!MusicBgPlayer) MusicBgPlayer = gameObject()->AddComponent<AudioSource>();
    if (!SoundPlayer) SoundPlayer = gameObject()->AddComponent<AudioSource>();
}

void AudioManager::OnDestroy() {
    // A surplus copy going away must not clear the pointer to the registered one.
    if (_instance.get() == this) _instance.reset();
}

void AudioManager::PlaySound(const std::string& name) {
    if (name.empty()) return;
    if (AudioSource* s = SoundPlayer.get())
        if (auto clip = Resources::Load<AudioClip>("Sound/" + name)) s->PlayOneShot(clip);
}

void AudioManager::PlayMusic(const std::string& name) {
    if (AudioSource* s = MusicPlayer.get())
        if (auto clip = Resources::Load<AudioClip>("Music/" + name)) {
            s->clip(clip);
            s->Play();
        }
}

void AudioManager::PlayMusicBg(const std::string& name) {
    if (AudioSource* s = MusicBgPlayer.get())
        if (auto clip = Resources::Load<AudioClip>("Music/" + name)) {
            s->clip(clip);
            s->Play();
        }
}

}  // namespace qv
