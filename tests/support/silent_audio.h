#pragma once
// Sound for tests: every sound and track exists as a silent clip named by its path, played on a
// recording backend.
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/core/resources.h"

namespace qv::test {

/// Installs the recording backend and the silent clips (`seconds` long); AudioBackend::Set(nullptr)
/// and Resources::Clear() take them away.
inline std::shared_ptr<NullAudioBackend> SilentAudio(float seconds = 60) {
    auto audio = std::make_shared<NullAudioBackend>();
    AudioBackend::Set(audio);
    Resources::RegisterLoader<AudioClip>([seconds](const std::string& path) {
        auto c = std::make_shared<AudioClip>();
        c->name = path;
        c->length = seconds;
        return c;
    });
    return audio;
}

/// How many times the backend has played `clip`.
inline size_t PlaysOf(const NullAudioBackend& audio, const std::string& clip) {
    size_t n = 0;
    for (const auto& p : audio.plays()) n += p.clip == clip;
    return n;
}

}  // namespace qv::test
