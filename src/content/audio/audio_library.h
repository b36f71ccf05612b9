#pragma once
// Every sound and music clip of the game by resource path: "Sound/<name>" is synthesized in memory,
// "Music/<name>" is rendered once into the cache folder and read from there on later runs.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace qv::audio {

class AudioLibrary {
public:
    /// Sets where rendered music is kept (created if missing) and registers the clip loader with
    /// Resources. An empty folder keeps rendered music in memory only.
    static void Register(const std::string& cacheDir);
    /// Registers a loader of clips that carry only a name and a length, for runs without sound: the
    /// game finds every clip it asks for, and nothing is synthesized or rendered.
    static void RegisterSilent();
    /// The General MIDI soundfont for music (the desktop's file unless replaced).
    static void SetSoundfont(std::string path);
    static const std::string& Soundfont();

    /// A synthesized effect; null for a name that is not ours.
    static std::shared_ptr<AudioClip> Sound(const std::string& name);
    /// A music or ambient track from the cache, rendered first if the cache lacks it; null for a
    /// name that is not ours.
    static std::shared_ptr<AudioClip> Music(const std::string& name);
    /// Renders every track missing from the cache on `threads` threads; returns how many it rendered.
    static int Prerender(int threads);
    /// Prerender on a thread of its own, the menu's theme first; the future's owner waits for it
    /// when it goes (keep it until shutdown, or get() it).
    static std::future<int> PrerenderAsync(int threads);

    /// The cache file of a track: name, content version and a hash of its notes.
    static std::string CacheFile(const std::string& name);
    static const std::string& CacheDir();
    /// Tracks rendered (not read from the cache) since start.
    static int RenderCount();

private:
    static std::shared_ptr<AudioClip> Load(const std::string& name);
};

}  // namespace qv::audio
