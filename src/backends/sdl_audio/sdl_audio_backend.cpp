/*
 * Plays clips through SDL_mixer by two routes. Play gives a one-shot a mixer channel and a record
 * in shots_, and hands other voices to the stream mixer, which SDL calls through the music hook.
 * Both take ids from one counter, so the control methods look in shots_ and then pass the id on to
 * the stream mixer. The device thread reaches this state through the global channel table and
 * stream pointer, so one backend at a time can be live.
 */
#include "backends/sdl_audio/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace qv {
namespace {

// Voice on each mixer channel, cleared by the device thread when the channel finishes.
std::atomic<uint32_t> gChannelVoice[SdlAudioBackend::kChannels];
// Set before the hook is installed and cleared after it is removed.
StreamMixer* gStreams = nullptr;

// The length is in bytes and a stereo 16-bit frame takes four, so 4096 bytes are 1024 frames.
void HookStreams(void*, Uint8* stream, int len) {
    if (gStreams)
        gStreams->Mix(reinterpret_cast<int16_t*>(stream), len / 4);
    else
        std::memset(stream, 0, size_t(len));
}

// The sound libraries under SDL (ALSA above all) print their own complaints to stderr when there is
// no device; the game says it in one line of its own instead. Only for the opening, before any
// other thread of the game writes there.
class QuietStderr {
public:
    // Flushing first lets text already buffered reach the real stderr. The descriptor for
    // /dev/null can be closed at once because dup2 leaves its own copy in place.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    // The flush comes before the restore, so that text buffered meanwhile still goes to /dev/null.
    // A negative saved_ means nothing was redirected.
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// SDL_mixer must not be called from this callback, so it does no more than store 0 in an atomic.
// Play counts ids up from 1, which leaves 0 to mean a free channel.
void SdlAudioBackend::OnChannelDone(int channel) {
    if (channel >= 0 && channel < kChannels) gChannelVoice[channel] = 0;
}

// An empty reason string means success. On failure the audio subsystem is shut down again only if
// this call started it; the same fact is kept in ownsSubsystem_ for the destructor.
std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open(bool acceptDummy) {
    const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::string why;
    {
        // The inner scope ends before the warning below, so stderr is back by the time it is
        // logged.
        QuietStderr quiet;
        if (!wasInit && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else {
            const char* driver = SDL_GetCurrentAudioDriver();
            const bool fake = !driver || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "disk");
            if ((fake && !acceptDummy) || Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
                why = std::string("driver ") + (driver ? driver : "none") + (fake ? "" : ": ") +
                      (fake ? "" : Mix_GetError());
                if (!wasInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!why.empty()) {
        QV_LOG_WARN("audio: no sound device (%s); playing nothing", why.c_str());
        return nullptr;
    }
    std::shared_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->ownsSubsystem_ = !wasInit;
    Mix_AllocateChannels(kChannels);
    // The table is global and may hold ids from an earlier backend, so it is cleared before the
    // callback goes in.
    for (auto& v : gChannelVoice) v = 0;
    Mix_ChannelFinished(&SdlAudioBackend::OnChannelDone);
    gStreams = &b->streams_;
    Mix_HookMusic(&HookStreams, nullptr);
    return b;
}

// The hook is removed first, so the device thread no longer reaches streams_ when the members are
// destroyed. Channels are halted before their chunks are freed, and the device is closed last.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    gStreams = nullptr;
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Samples held in memory take precedence over the file. Matching ones are shared as they are, and
// others are converted anew on each call; decoded files are cached.
Pcm SdlAudioBackend::Samples(const AudioClip& clip) {
    if (clip.samples && !clip.samples->empty()) {
        if (clip.sampleRate == kRate && clip.channels == 2) return clip.samples;
        SDL_AudioCVT cvt;
        if (clip.channels < 1 || clip.channels > 8 ||
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels), clip.sampleRate, AUDIO_S16SYS, 2, kRate) < 0) {
            QV_LOG_WARN("audio: clip \"%s\" has a format we cannot play", clip.name.c_str());
            return nullptr;
        }
        const int bytes = int(clip.samples->size() * 2);
        // SDL converts in place, so the buffer must have room for the largest intermediate size,
        // len times len_mult. A mono second at 44100 Hz goes in as 88200 bytes and comes out as
        // 176400, which is 88200 samples.
        std::vector<Uint8> buf(size_t(bytes) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(buf.data(), clip.samples->data(), size_t(bytes));
        cvt.buf = buf.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        auto out = std::make_shared<std::vector<int16_t>>(size_t(cvt.len_cvt) / 2);
        std::memcpy(out->data(), buf.data(), size_t(cvt.len_cvt));
        return out;
    }
    if (clip.file.empty()) return nullptr;
    if (auto it = files_.find(clip.file); it != files_.end()) return it->second;
    // The device is S16 stereo at kRate (no changes allowed when opening), so a loaded chunk is too.
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) {
        QV_LOG_WARN("audio: cannot read \"%s\" (%s)", clip.file.c_str(), Mix_GetError());
        return nullptr;
    }
    auto out = std::make_shared<std::vector<int16_t>>(chunk->alen / 2);
    std::memcpy(out->data(), chunk->abuf, chunk->alen / 2 * 2);
    Mix_FreeChunk(chunk);
    files_[clip.file] = out;
    fileOrder_.push_back(clip.file);
    // The oldest loaded path goes first, and a cache hit does not renew its place: loading a fifth
    // file drops the first.
    if (fileOrder_.size() > 4) {  // a few tracks stay decoded; playing voices keep their own copy
        files_.erase(fileOrder_.front());
        fileOrder_.erase(fileOrder_.begin());
    }
    return out;
}

// The chunk points into the samples without copying them. Keeping the Pcm beside it in the map
// stops the memory from being freed, and its address from being reused as a key for other samples.
Mix_Chunk* SdlAudioBackend::Chunk(const Pcm& pcm) {
    if (auto it = chunks_.find(pcm.get()); it != chunks_.end()) return it->second.second;
    Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->data())),
                                     Uint32(pcm->size() * 2));
    if (c) chunks_[pcm.get()] = {pcm, c};
    return c;
}

// Returns 0 when nothing will play. At least one whole stereo frame, two samples, is required.
VoiceId SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
    if (!clip) return 0;
    Pcm pcm = Samples(*clip);
    if (!pcm || pcm->size() < 2) return 0;
    const VoiceId id = ++next_;
    if (params.oneShot) {
        Mix_Chunk* c = Chunk(pcm);
        const int ch = c ? Mix_PlayChannel(-1, c, params.loop ? -1 : 0) : -1;
        if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the effect is dropped
        Mix_Volume(ch, int(std::clamp(params.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
        gChannelVoice[ch] = id;
        // A reused channel drops its old record, so shots_ holds at most one entry per channel.
        std::erase_if(shots_, [&](const Shot& s) { return s.channel == ch; });
        // Two samples make a frame: 22050 samples are 11025 frames, or 0.25 seconds.
        shots_.push_back({id, ch, SDL_GetTicks64(), float(pcm->size() / 2) / kRate});
        return id;
    }
    streams_.Start(id, std::move(pcm), params.volume, params.loop, params.startTime);
    return id;
}

// A record can outlast its sound, so the channel table is checked before the mixer is touched.
// Halting runs OnChannelDone, which clears the table entry.
void SdlAudioBackend::Stop(VoiceId voice) {
    for (const Shot& s : shots_)
        if (s.id == voice && gChannelVoice[s.channel] == voice) Mix_HaltChannel(s.channel);
    std::erase_if(shots_, [&](const Shot& s) { return s.id == voice; });
    streams_.Stop(voice);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    for (const Shot& s : shots_)
        if (s.id == voice && gChannelVoice[s.channel] == voice) {
            if (paused)
                Mix_Pause(s.channel);
            else
                Mix_Resume(s.channel);
        }
    streams_.SetPaused(voice, paused);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (const Shot& s : shots_)
        if (s.id == voice && gChannelVoice[s.channel] == voice)
            Mix_Volume(s.channel, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    streams_.SetVolume(voice, volume);
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    // A playing chunk's loop count is fixed by SDL_mixer; only long voices can change it.
    streams_.SetLoop(voice, loop);
}

// Mix_Playing also reports paused channels as playing, so the pause test has to follow it. A long
// voice that has ended is gone from the stream mixer and reads as stopped.
VoiceState SdlAudioBackend::State(VoiceId voice) const {
    for (const Shot& s : shots_)
        if (s.id == voice)
            return gChannelVoice[s.channel] != voice || !Mix_Playing(s.channel) ? VoiceState::Stopped
                   : Mix_Paused(s.channel)          ? VoiceState::Paused
                                                    : VoiceState::Playing;
    if (!streams_.Has(voice)) return VoiceState::Stopped;
    return streams_.Paused(voice) ? VoiceState::Paused : VoiceState::Playing;
}

float SdlAudioBackend::GetTime(VoiceId voice) const {
    for (const Shot& s : shots_)
        if (s.id == voice)  // effects are short: the wall clock since the start is close enough
            return gChannelVoice[s.channel] == voice ? std::min(s.length, float(SDL_GetTicks64() - s.startTicks) / 1000.f)
                                                     : 0.f;
    return float(streams_.Position(voice));
}

void SdlAudioBackend::SetTime(VoiceId voice, float seconds) {
    // Effects play through from their start; a position applies to long voices.
    streams_.SetPosition(voice, seconds);
}

}  // namespace qv
