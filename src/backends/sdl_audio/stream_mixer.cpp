/*
 * Mixes long voices into the device's buffer. The control methods and Mix share voices_ under one
 * mutex: a control call changes a voice's fields, and Mix picks them up at its next buffer. Find
 * takes no lock itself, so its caller must hold the mutex. Mix erases voices that have run out,
 * after which their ids are no longer found.
 */
#include "backends/sdl_audio/stream_mixer.h"

#include <algorithm>
#include <cmath>

namespace qv {

StreamMixer::Voice* StreamMixer::Find(uint32_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const StreamMixer::Voice* StreamMixer::Find(uint32_t id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Gain and target start equal, so a new voice begins at its full volume without a glide. The start
// is held to the last frame if it lies beyond the end.
void StreamMixer::Start(uint32_t id, Pcm pcm, float volume, bool loop, double startSeconds) {
    if (!pcm || pcm->size() < 2) return;
    Voice v{id, std::move(pcm)};
    const size_t frames = v.pcm->size() / 2;
    v.pos = std::min(frames - 1, size_t(std::max(0.0, startSeconds) * rate_));
    v.gain = v.target = std::clamp(volume, 0.f, 1.f);
    v.loop = loop;
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(v));
}

void StreamMixer::Stop(uint32_t id) {
    // Declared before the lock, so it is destroyed after the lock is released.
    Pcm drop;  // freed outside the lock
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->id == id) {
            drop = std::move(it->pcm);
            voices_.erase(it);
            return;
        }
}

void StreamMixer::SetPaused(uint32_t id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void StreamMixer::SetVolume(uint32_t id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->target = std::clamp(volume, 0.f, 1.f);
}

void StreamMixer::SetLoop(uint32_t id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

bool StreamMixer::Has(uint32_t id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

bool StreamMixer::Paused(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->paused;
}

double StreamMixer::Position(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? double(v->pos) / rate_ : 0.0;
}

void StreamMixer::SetPosition(uint32_t id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        const size_t frames = v->pcm->size() / 2;
        size_t f = size_t(std::max(0.0, seconds) * rate_);
        // With 88200 frames at 44100 Hz, seeking to 3 seconds gives frame 132300: a looping voice
        // wraps to 44100, another stops at 88199.
        v->pos = v->loop ? f % frames : std::min(f, frames - 1);
    }
}

// Sums into 32-bit accumulators under the lock, then clips to 16 bits outside it. Paused voices
// keep their position and gain.
void StreamMixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    acc_.assign(size_t(frames) * 2, 0);
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = *it;
            const size_t len = v.pcm->size() / 2;
            const int16_t* src = v.pcm->data();
            bool ended = false;
            if (!v.paused) {
                // The gain moves in equal steps and reaches the target on the last frame: from 1
                // to 0 over four frames it is 0.75, 0.5, 0.25, 0.
                const float g0 = v.gain, step = (v.target - v.gain) / float(frames);
                for (int i = 0; i < frames; ++i) {
                    if (v.pos >= len) {
                        if (!v.loop) {
                            ended = true;
                            break;
                        }
                        v.pos = 0;
                    }
                    const float g = g0 + step * float(i + 1);
                    acc_[size_t(i) * 2] += int32_t(float(src[v.pos * 2]) * g);
                    acc_[size_t(i) * 2 + 1] += int32_t(float(src[v.pos * 2 + 1]) * g);
                    ++v.pos;
                }
                v.gain = v.target;
                // A voice that ends exactly with the buffer is erased now, not one buffer later.
                if (!ended && !v.loop && v.pos >= len) ended = true;
            }
            it = ended ? voices_.erase(it) : it + 1;
        }
    }
    // Loud sums saturate instead of wrapping: 30000 + 10000 becomes 32767.
    for (size_t i = 0; i < acc_.size(); ++i) out[i] = int16_t(std::clamp(acc_[i], -32768, 32767));
}

}  // namespace qv
