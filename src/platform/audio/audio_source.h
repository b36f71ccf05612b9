#pragma once
// A player of sounds on an object: one main clip (music, ambience) plus overlapping one-shots.
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace qv {

class AudioSource : public Component {
public:
    /// Plays the clip when the component is first enabled.
    bool playOnAwake = false;

    std::shared_ptr<AudioClip> clip() const { return clip_; }
    /// A new clip stops the one playing.
    void clip(std::shared_ptr<AudioClip> c);
    float volume() const { return volume_; }
    /// 0..1; applies to the main clip and the one-shots playing.
    void volume(float v);
    bool loop() const { return loop_; }
    void loop(bool on);
    bool mute() const { return mute_; }
    void mute(bool on);

    /// Plays the clip from the start (or from the time set while stopped).
    void Play();
    /// Plays a clip once over whatever is playing; volumeScale multiplies the source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// The main clip is playing (not paused, not finished).
    bool isPlaying() const;
    /// Play position of the main clip in seconds.
    float time() const;
    void time(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1) const { return mute_ ? 0 : volume_ * scale; }
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    VoiceId voice_ = 0;
    float pendingTime_ = 0;
    struct Shot {
        VoiceId id;
        float scale;
    };
    std::vector<Shot> shots_;
};

}  // namespace qv
