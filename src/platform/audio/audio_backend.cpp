/*
 * Holds the one backend in use, and a silent one that works out playback from the unscaled clock
 * instead of ticking voices. A voice stores when its position 0 was, or its position while paused,
 * and the rest is computed when asked. Stopping only marks a voice; marked and finished ones are
 * removed at the next play, state query or count.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace qv {

namespace {
// Built on first use, so a call during another file's static initialisation still finds a backend.
std::shared_ptr<AudioBackend>& Current() {
    static std::shared_ptr<AudioBackend> b = std::make_shared<NullAudioBackend>();
    return b;
}
}  // namespace

AudioBackend& AudioBackend::Get() { return *Current(); }
void AudioBackend::Set(std::shared_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

// ---- Null backend -----------------------------------------------------------------------------

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id && !v.stopped) return &v;
    // A stopped voice counts as absent even before it is removed, so later calls with its id do
    // nothing.
    return nullptr;
}
NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(id));
}

double NullAudioBackend::Position(const Voice& v) const {
    double p = v.pausedAt >= 0 ? v.pausedAt : Time::unscaledTimeAsDouble() - v.startedAt;
    double len = v.clip ? v.clip->length : 0;
    // A 2 s looping clip started at 10 reads 1.5 when the clock is at 13.5.
    if (v.params.loop && len > 0) p = std::fmod(p, len);
    return p;
}

void NullAudioBackend::Prune() {
    std::erase_if(voices_, [this](const Voice& v) {
        if (v.stopped) return true;
        double len = v.clip ? v.clip->length : 0;
        if (v.params.loop) return false;
        if (len <= 0) return v.params.oneShot;  // unknown length: one-shots end at once, clips play on
        return Position(v) >= len;
    });
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
    if (!clip) return 0;
    Prune();
    Voice v;
    v.id = ++next_;
    v.clip = clip;
    v.params = params;
    // Dating the start back makes the position right at once: startTime 2 at clock 10 stores 8.
    v.startedAt = Time::unscaledTimeAsDouble() - params.startTime;
    voices_.push_back(v);
    plays_.push_back({clip->name, params, v.id});
    return v.id;
}

void NullAudioBackend::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->stopped = true;
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    // A second pause must not get through: it would measure from startedAt again and count the
    // time spent paused as played.
    if (!v || paused == (v->pausedAt >= 0)) return;
    if (paused) {
        v->pausedAt = Time::unscaledTimeAsDouble() - v->startedAt;
    } else {
        // Moves the start forward by the length of the pause: paused at position 3 and resumed at
        // clock 20, it becomes 17.
        v->startedAt = Time::unscaledTimeAsDouble() - v->pausedAt;
        v->pausedAt = -1;
    }
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->params.volume = volume;
}
void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->params.loop = loop;
}

VoiceState NullAudioBackend::State(VoiceId id) const {
    // Nothing else notices a clip reaching its end, so finished voices are removed before the
    // lookup.
    const_cast<NullAudioBackend*>(this)->Prune();
    const Voice* v = Find(id);
    if (!v) return VoiceState::Stopped;
    return v->pausedAt >= 0 ? VoiceState::Paused : VoiceState::Playing;
}

float NullAudioBackend::GetTime(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<float>(Position(*v)) : 0.f;
}

void NullAudioBackend::SetTime(VoiceId id, float seconds) {
    Voice* v = Find(id);
    if (!v) return;
    // While paused the position is read from pausedAt, so a seek has to write there; it takes
    // effect without resuming the voice.
    if (v->pausedAt >= 0) v->pausedAt = seconds;
    else v->startedAt = Time::unscaledTimeAsDouble() - seconds;
}

float NullAudioBackend::Volume(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->params.volume : 0.f;
}

int NullAudioBackend::PlayingCount() const {
    const_cast<NullAudioBackend*>(this)->Prune();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.pausedAt < 0; }));
}

}  // namespace qv
