/*
 * Turns resource paths into audio clips. Effects are synthesized anew on each request, while music
 * passes through Music, which lets one thread work on a track, and Load, which takes the file from
 * the cache folder or renders and stores it. The file name carries a hash of the notes, so a
 * changed tune misses its old file. Register has to run before Prerender, which does nothing
 * without a usable folder. Settings and the table of running renders are shared between threads in
 * one State.
 */
#include "content/audio/audio_library.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "content/audio/music_tracks.h"
#include "content/audio/sound_effects.h"
#include "content/audio/wav_file.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"

namespace qv::audio {
namespace {

// Raise when a recipe, a bed or the renderer changes in a way the note hash cannot see.
constexpr int kContentVersion = 2;

namespace fs = std::filesystem;

// Load copies the settings under the mutex, and Music guards inflight with it. The render count is
// atomic because Load raises it without holding the lock.
struct State {
    std::mutex mutex;
    std::string cacheDir;
    // Debian's timgm6mb-soundfont; a bundling build passes its own file to SetSoundfont.
    std::string soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    bool cacheUsable = false;
    std::atomic<int> renders{0};
    std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>> inflight;
};

State& S() {
    static State s;
    return s;
}

std::shared_ptr<AudioClip> FromPcm(const std::string& name, std::vector<int16_t> pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSampleRate;
    clip->channels = 2;
    // The samples are interleaved stereo, so 2 * kSampleRate of them last one second.
    clip->length = float(double(pcm.size() / 2) / kSampleRate);
    clip->samples = std::make_shared<const std::vector<int16_t>>(std::move(pcm));
    return clip;
}

// Older renders of the same track under other versions or hashes.
void RemoveStale(const std::string& dir, const std::string& name, const std::string& keep) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string f = e.path().filename().string();
        // The "-v" closes the name, so the files of a track whose name merely starts the same are
        // left alone.
        if (f != keep && f.rfind(name + "-v", 0) == 0 && f.size() > 4 && f.substr(f.size() - 4) == ".wav")
            fs::remove(e.path(), ec);
    }
}

}  // namespace

void AudioLibrary::Register(const std::string& cacheDir) {
    {
        std::lock_guard lock(S().mutex);
        S().cacheDir = cacheDir;
        S().cacheUsable = false;
        if (!cacheDir.empty()) {
            std::error_code ec;
            fs::create_directories(cacheDir, ec);
            // create_directories also returns false when the folder already exists, so looking at
            // the folder itself decides.
            S().cacheUsable = fs::is_directory(cacheDir, ec);
            if (!S().cacheUsable)
                QV_LOG_ERROR("audio: cache folder %s cannot be made (%s); music stays in memory",
                             Quote(cacheDir, kLogPathBytes).c_str(),
                             ec.message().c_str());
        }
    }
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        // Both prefixes are six characters long, hence substr(6) in either branch.
        if (path.rfind("Sound/", 0) == 0) return Sound(path.substr(6));
        if (path.rfind("Music/", 0) == 0) return Music(path.substr(6));
        return nullptr;
    });
}

void AudioLibrary::RegisterSilent() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        auto clip = std::make_shared<AudioClip>();
        if (path.rfind("Sound/", 0) == 0) {
            clip->name = path.substr(6);
            const auto& names = SoundNames();
            if (std::find(names.begin(), names.end(), clip->name) == names.end()) return nullptr;
            // Effects are a fraction of a second: a one-shot of unknown length ends at once.
            return clip;
        }
        if (path.rfind("Music/", 0) == 0) {
            clip->name = path.substr(6);
            Song song;
            // Composing the notes is enough to know the length; no soundfont or cache folder is
            // touched.
            if (!ComposeMusic(clip->name, song)) return nullptr;
            // A loop folds its tail back in; an ending keeps it.
            clip->length = float(song.seconds() + (song.loop ? 0.0 : song.tailSeconds));
            return clip;
        }
        return nullptr;
    });
}

void AudioLibrary::SetSoundfont(std::string path) {
    std::lock_guard lock(S().mutex);
    S().soundfont = std::move(path);
}

const std::string& AudioLibrary::Soundfont() { return S().soundfont; }
const std::string& AudioLibrary::CacheDir() { return S().cacheDir; }
int AudioLibrary::RenderCount() { return S().renders.load(); }

std::shared_ptr<AudioClip> AudioLibrary::Sound(const std::string& name) {
    Buffer b;
    if (!RenderSound(name, b)) return nullptr;
    return FromPcm(name, ToPcm16(b));
}

std::string AudioLibrary::CacheFile(const std::string& name) {
    Song song;
    if (!ComposeMusic(name, song)) return {};
    char hash[17];
    // Sixteen hex digits and the closing zero fill the 17 bytes; the padding keeps the hash at one
    // width.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(song.Hash()));
    return name + "-v" + std::to_string(kContentVersion) + "-" + hash + ".wav";
}

std::shared_ptr<AudioClip> AudioLibrary::Music(const std::string& name) {
    // One render per track at a time: a second caller (the game asking while a prerender runs)
    // waits for the first and shares its clip.
    std::promise<std::shared_ptr<AudioClip>> promise;
    {
        std::unique_lock lock(S().mutex);
        if (auto it = S().inflight.find(name); it != S().inflight.end()) {
            auto wait = it->second;
            // The rendering thread needs this mutex in Load and again to remove its entry, so
            // waiting with it held would block both for good.
            lock.unlock();
            return wait.get();
        }
        S().inflight.emplace(name, promise.get_future().share());
    }
    std::shared_ptr<AudioClip> clip = Load(name);
    // The clip is published before the entry is erased, so a caller arriving in between finds a
    // finished future and does not start a second render.
    promise.set_value(clip);
    std::lock_guard lock(S().mutex);
    S().inflight.erase(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioLibrary::Load(const std::string& name) {
    const std::string file = CacheFile(name);
    if (file.empty()) return nullptr;
    std::string dir, soundfont;
    bool usable;
    {
        // Working from copies lets the long render run without the lock, so other tracks can
        // render at the same time.
        std::lock_guard lock(S().mutex);
        dir = S().cacheDir;
        soundfont = S().soundfont;
        usable = S().cacheUsable;
    }
    const std::string path = usable ? (fs::path(dir) / file).string() : std::string();
    WavInfo info;
    if (usable && fs::exists(path)) {
        // Only the header is read here. A file with another layout or no frames is rendered again
        // and written over.
        if (ReadWavInfo(path, info) && info.channels == 2 && info.sampleRate == kSampleRate && info.frames > 0) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->file = path;
            clip->length = float(double(info.frames) / kSampleRate);
            return clip;
        }
        QV_LOG_WARN("audio: cached %s is damaged; rendering it again", Quote(path, kLogPathBytes).c_str());
    }
    Buffer b;
    const bool rendered = RenderTrack(name, soundfont, b);
    ++S().renders;
    std::vector<int16_t> pcm = ToPcm16(b);
    // When rendering fails the buffer holds silence, or just the bed of an ambient track. That is
    // played from memory but not stored, so a later run tries again.
    if (rendered && usable) {
        if (WriteWav(path, pcm, kSampleRate, 2)) {
            // Older renders go once the new file is in place; a failed write leaves them where
            // they are.
            RemoveStale(dir, name, file);
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->file = path;
            clip->length = float(double(b.frames()) / kSampleRate);
            return clip;
        }
        QV_LOG_ERROR("audio: cannot write %s; \"%s\" stays in memory", Quote(path, kLogPathBytes).c_str(), name.c_str());
    }
    return FromPcm(name, std::move(pcm));
}

int AudioLibrary::Prerender(int threads) {
    std::vector<std::string> todo;
    {
        std::lock_guard lock(S().mutex);
        // Without a folder the rendered clips would be dropped as soon as they were made.
        if (!S().cacheUsable) return 0;
    }
    std::vector<std::string> names = MusicNames();
    // The menu's theme is heard first.
    std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n == "main_theme"; });
    for (const std::string& name : names) {
        WavInfo info;
        if (!ReadWavInfo((fs::path(CacheDir()) / CacheFile(name)).string(), info)) todo.push_back(name);
    }
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        for (size_t i; (i = next++) < todo.size();)
            if (Music(todo[i])) ++done;
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 starts three more, while 1, 0
    // or a negative number starts none.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return done.load();
}

std::future<int> AudioLibrary::PrerenderAsync(int threads) {
    // The explicit policy starts the work at once; a deferred one would wait until somebody asked
    // for the result.
    return std::async(std::launch::async, [threads] { return Prerender(threads); });
}

}  // namespace qv::audio
