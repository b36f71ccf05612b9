/*
 * Holds the one registered ad host and steers the music through its player; with no live host or
 * player, the music calls do nothing and positions read 0.
 */
#include "ads/ad_host.h"

#include <cassert>

#include "ads/ad_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/store/store.h"

namespace qv {
namespace {
Ref<Component>& Host() {
    static Ref<Component> host;
    return host;
}

AudioSource* Music() {
    AdHost* h = AdHost::Live();
    return h ? h->AdMusicPlayer() : nullptr;
}
}  // namespace

void AdHost::Set(Component* host) {
    // With asserts compiled out, a component that is no AdHost is still stored, and Live() then
    // returns null.
    assert(!host || dynamic_cast<AdHost*>(host));
    Host() = host;
}

AdHost* AdHost::Live() { return dynamic_cast<AdHost*>(Host().get()); }

float SaveAndStopMusic() {
    AudioSource* m = Music();
    if (!m) return 0;
    // Read before Stop(), so it is the position playback had reached.
    const float t = m->time();
    m->Stop();
    return t;
}

float MusicPosition() {
    AudioSource* m = Music();
    return m ? m->time() : 0;
}

void PauseMusic() {
    if (AudioSource* m = Music()) m->Pause();
}

void ResumeMusic(float t) {
    AudioSource* m = Music();
    // An unset Voice key reads as 1, so music resumes by default.
    if (!m || Store::GetInt(ad_keys::Voice, 1) != 1) return;
    m->time(t);
    m->Play();
}

}  // namespace qv
