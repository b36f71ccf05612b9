#pragma once
// The game's one audio player, kept across scenes. Only what the battle calls is here so far; the audio
// work completes it (level music, settings, the advertisement buttons).
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace qv {

class AudioManager : public Component {
public:
    static Ref<AudioManager> _instance;

    Ref<AudioSource> MusicPlayer;
    Ref<AudioSource> MusicBgPlayer;
    Ref<AudioSource> SoundPlayer;

    /// A second copy destroys itself; the first survives scene loads. Missing players are added.
    void Awake() override;
    void OnDestroy() override;

    /// Plays "Sound/" + name once on the sound player.
    void PlaySound(const std::string& name);
    /// Plays "Music/" + name from the start on the music player.
    void PlayMusic(const std::string& name);
    void PlayMusicBg(const std::string& name);
};

}  // namespace qv
