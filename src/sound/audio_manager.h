#pragma once
// The game's one audio player, kept from the first scene to the end of the run: one-shot effects,
// a music track and an ambient track per level, the two application settings made once at start,
// and the list of rewarded-advertisement buttons that the ad adapters make pressable again.
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_host.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace qv {

class Button;

/// The music and ambient tracks of a level.
struct LevelMusic {
    const char* music;
    const char* ambient;
};

/// The tracks of a level scene by its name ("1".."35"); null for any other scene.
const LevelMusic* MusicForLevel(std::string_view sceneName);

class AudioManager : public Component, public AdHost {
public:
    static Ref<AudioManager> _instance;

    Ref<AudioSource> MusicPlayer;
    Ref<AudioSource> MusicBgPlayer;
    Ref<AudioSource> SoundPlayer;
    /// Buttons that ask for rewarded advertisements (they add themselves, see AdButton).
    std::vector<Ref<Button>> btn;

    /// A second copy destroys itself; the first survives scene loads. Missing players are added.
    void Awake() override;
    /// Target frame rate 60, and the Android back button leaves the application.
    void Start() override;
    void OnDestroy() override;

    /// Plays "Sound/" + name once on the sound player (effects overlap).
    void PlaySound(const std::string& name);
    /// Plays "Music/" + name from the start on the music player.
    void PlayMusic(const std::string& name);
    /// Plays "Music/" + name from the start on the ambient player.
    void PlayMusicBg(const std::string& name);
    /// Starts the active level's music (looping) and ambience; other scenes change nothing.
    void MusicManager();
    /// Makes every advertisement button pressable again and hides its notice (an ad arrived).
    void EnableAdButtons();

    // What the advertisement adapters use: the music player and the button list.
    AudioSource* AdMusicPlayer() override { return MusicPlayer.get(); }
    void RefreshAdButtons(bool loaded) override;
};

/// PlaySound on the live audio player, if there is one.
void PlaySound(const std::string& name);

}  // namespace qv
