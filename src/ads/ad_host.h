#pragma once
// What the advertisement adapters need of the game around them, supplied by the game's audio player:
// the music player, and the list of rewarded-advertisement buttons to refresh when an advertisement
// arrives. The game's audio player implements this and announces itself when it wakes.
#include "platform/core/component.h"

namespace qv {

class AudioSource;

class AdHost {
public:
    virtual ~AdHost() = default;
    /// The music player; null without one.
    virtual AudioSource* AdMusicPlayer() = 0;
    /// Every rewarded-advertisement button: pressable with its not-ready mark (first child) hidden when
    /// `loaded`, otherwise not pressable with the mark shown.
    virtual void RefreshAdButtons(bool loaded) = 0;

    /// The host is a component that also implements AdHost; held as a Ref, so it reads null once gone.
    static void Set(Component* host);
    static AdHost* Live();
};

/// Music around an advertisement: the player's position is kept and the music stops as it shows.
/// Returns the position.
float SaveAndStopMusic();
/// The music player's position in seconds (0 without one).
float MusicPosition();
/// Pauses the music (an interstitial's opening).
void PauseMusic();
/// The advertisement closed: the music plays on from `t` while the store's "Voice" reads 1 (absent 1).
/// A player at volume 0 stays silent.
void ResumeMusic(float t);

}  // namespace qv
