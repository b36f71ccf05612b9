#pragma once
// Sound for a run in a window: the clips by resource path, the music cache, and the SDL playback
// backend. Headless runs stay silent: their clips carry a name and a length only, the null backend
// records the plays, and no music is rendered.
#include <future>
#include <string>

namespace qv::app {

class SoundSetup {
public:
    /// With `enabled` false only silent clips are registered (headless runs, batch modes).
    explicit SoundSetup(bool enabled);
    ~SoundSetup();
    SoundSetup(const SoundSetup&) = delete;
    SoundSetup& operator=(const SoundSetup&) = delete;

    /// $XDG_CACHE_HOME/quorvane/audio, or ~/.cache/quorvane/audio.
    static std::string DefaultCacheDir();

private:
    std::future<int> prerender_;
};

}  // namespace qv::app
