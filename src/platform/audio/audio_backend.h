#pragma once
// What a sound device must supply: voices that play a clip. The engine keeps one global backend; the
// null backend (the default, and the one tests use) plays nothing and records what was asked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace qv {

/// A playing sound; 0 is none. Ids are not reused.
using VoiceId = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float volume = 1;
    bool loop = false;
    /// Seconds into the clip to start at.
    float startTime = 0;
    /// Fire-and-forget (an effect); overlapping one-shots are independent voices.
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; 0 when it cannot play (no clip, no device).
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Stopped once it has finished or was stopped, or for an unknown id.
    virtual VoiceState State(VoiceId voice) const = 0;
    /// Play position in seconds.
    virtual float GetTime(VoiceId voice) const = 0;
    virtual void SetTime(VoiceId voice, float seconds) = 0;

    /// The backend in use (the null backend until one is set).
    static AudioBackend& Get();
    /// Installs a backend; null puts the null backend back.
    static void Set(std::shared_ptr<AudioBackend> backend);
};

/// Plays nothing; keeps each voice's position on the real clock and records every Play.
class NullAudioBackend final : public AudioBackend {
public:
    struct Record {
        std::string clip;
        VoiceParams params;
        VoiceId voice = 0;
    };
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    VoiceState State(VoiceId voice) const override;
    float GetTime(VoiceId voice) const override;
    void SetTime(VoiceId voice, float seconds) override;

    /// Every Play so far, in order.
    const std::vector<Record>& plays() const { return plays_; }
    void ClearRecords() { plays_.clear(); }
    /// Current volume of a live voice (0 for none).
    float Volume(VoiceId voice) const;
    /// Voices playing now.
    int PlayingCount() const;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        VoiceParams params;
        double startedAt = 0;  // real time at which position 0 would have been
        double pausedAt = -1;  // position while paused, else -1
        bool stopped = false;
    };
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);
    double Position(const Voice& v) const;
    void Prune();
    std::vector<Voice> voices_;
    std::vector<Record> plays_;
    VoiceId next_ = 0;
};

}  // namespace qv
