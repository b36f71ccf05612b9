/*
 * Drives one main voice and a list of one-shots on the current backend, holding just their ids and
 * asking the backend for their state. A main voice that ends by itself keeps its id here until the
 * next play, stop or change of clip, so a non-zero id alone does not mean sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace qv {

namespace {
AudioBackend& B() { return AudioBackend::Get(); }
}  // namespace

void AudioSource::clip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    if (voice_) B().Stop(voice_);
    voice_ = 0;
    pendingTime_ = 0;
    clip_ = std::move(c);
}

void AudioSource::volume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (voice_) B().SetVolume(voice_, EffectiveVolume());
    // Each shot keeps its own scale, so a source at 0.5 plays a shot scaled 0.4 at 0.2.
    for (const Shot& s : shots_) B().SetVolume(s.id, EffectiveVolume(s.scale));
}

void AudioSource::mute(bool on) {
    mute_ = on;
    // Setting the volume to itself pushes the muted or restored level to the live voices; volume_
    // is untouched, so unmuting brings it back.
    volume(volume_);
}

void AudioSource::loop(bool on) {
    loop_ = on;
    if (voice_) B().SetLoop(voice_, on);
}

void AudioSource::Play() {
    if (voice_) B().Stop(voice_);
    voice_ = 0;
    if (!clip_) return;
    VoiceParams p;
    p.volume = EffectiveVolume();
    p.loop = loop_;
    p.startTime = pendingTime_;
    // A time set while stopped serves one start; the next Play begins at 0.
    pendingTime_ = 0;
    voice_ = B().Play(clip_, p);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    // Drops finished shots so the list does not grow with every effect; paused ones stay for
    // UnPause to find.
    std::erase_if(shots_, [](const Shot& s) { return B().State(s.id) == VoiceState::Stopped; });
    VoiceParams p;
    p.volume = EffectiveVolume(volumeScale);
    p.oneShot = true;
    if (VoiceId id = B().Play(c, p)) shots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    if (voice_) B().Stop(voice_);
    voice_ = 0;
    pendingTime_ = 0;
    for (const Shot& s : shots_) B().Stop(s.id);
    shots_.clear();
}

void AudioSource::Pause() {
    if (voice_) B().SetPaused(voice_, true);
    for (const Shot& s : shots_) B().SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    if (voice_) B().SetPaused(voice_, false);
    for (const Shot& s : shots_) B().SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const { return voice_ && B().State(voice_) == VoiceState::Playing; }

float AudioSource::time() const {
    if (voice_ && B().State(voice_) != VoiceState::Stopped) return B().GetTime(voice_);
    return pendingTime_;
}

void AudioSource::time(float seconds) {
    seconds = std::max(0.f, seconds);
    if (voice_ && B().State(voice_) != VoiceState::Stopped) B().SetTime(voice_, seconds);
    else pendingTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace qv
