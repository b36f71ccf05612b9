#pragma once
// Sound through SDL2_mixer: one-shot effects on the mixer's channels (they overlap freely), long
// voices (music, ambience, loops) through our stream mixer hooked in as the mixer's music, so their
// play position can be read and set.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl_audio/stream_mixer.h"
#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace qv {

class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the sound device; null (with one log line) when there is none. SDL's dummy and disk
    /// drivers count as none unless `acceptDummy` (tests).
    static std::shared_ptr<SdlAudioBackend> Open(bool acceptDummy = false);
    ~SdlAudioBackend() override;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    VoiceState State(VoiceId voice) const override;
    float GetTime(VoiceId voice) const override;
    void SetTime(VoiceId voice, float seconds) override;

    static constexpr int kRate = 44100;
    static constexpr int kChannels = 32;

private:
    SdlAudioBackend() = default;
    /// The clip's samples as 16-bit stereo at kRate (converted or decoded once); null if unreadable.
    Pcm Samples(const AudioClip& clip);
    Mix_Chunk* Chunk(const Pcm& pcm);
    static void OnChannelDone(int channel);

    struct Shot {
        VoiceId id;
        int channel;
        uint64_t startTicks;
        float length;
    };
    StreamMixer streams_{kRate};
    std::vector<Shot> shots_;
    std::map<std::string, Pcm> files_;  // decoded files, a few kept
    std::vector<std::string> fileOrder_;
    std::map<const void*, std::pair<Pcm, Mix_Chunk*>> chunks_;  // the Pcm keeps the address alive
    VoiceId next_ = 0;
    bool ownsSubsystem_ = false;
};

/// Installs the SDL backend as the engine's audio backend, or the null backend (with one log line)
/// when no device is there. Returns whether sound is real.
bool InstallSdlAudioBackend();

}  // namespace qv
