#pragma once
// Long voices (music, ambience, looping clips) mixed by our own code, so each has an exact play
// position that can be read and set. The device thread calls Mix; everything else is the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qv {

/// Interleaved 16-bit stereo at the mixer's rate.
using Pcm = std::shared_ptr<const std::vector<int16_t>>;

class StreamMixer {
public:
    explicit StreamMixer(int sampleRate = 44100) : rate_(sampleRate) {}

    void Start(uint32_t id, Pcm pcm, float volume, bool loop, double startSeconds);
    void Stop(uint32_t id);
    void SetPaused(uint32_t id, bool paused);
    void SetVolume(uint32_t id, float volume);
    void SetLoop(uint32_t id, bool loop);
    /// False once the voice has ended (or for an id that is not here).
    bool Has(uint32_t id) const;
    bool Paused(uint32_t id) const;
    double Position(uint32_t id) const;
    void SetPosition(uint32_t id, double seconds);

    /// Writes `frames` stereo frames (replacing what is in out). Volume changes glide over one
    /// buffer, so a mute or a fade never clicks.
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        uint32_t id;
        Pcm pcm;
        size_t pos = 0;  // frame
        float gain = 0, target = 1;
        bool loop = false, paused = false;
    };
    Voice* Find(uint32_t id);
    const Voice* Find(uint32_t id) const;
    int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<int32_t> acc_;
};

}  // namespace qv
