#include "app/sound_setup.h"

#include "app/folders.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl_audio/sdl_audio_backend.h"
#include "content/audio/audio_library.h"
#include "content/audio/music_tracks.h"
#include "content/audio/sound_effects.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace qv::app {

std::string SoundSetup::DefaultCacheDir() { return CacheDir("audio"); }

SoundSetup::SoundSetup(bool enabled) {
    if (!enabled) {
        audio::AudioLibrary::RegisterSilent();
        return;
    }
    audio::AudioLibrary::Register(DefaultCacheDir());
    InstallSdlAudioBackend();
    // First start renders the music in the background, the menu's theme first; later starts read it.
    prerender_ = audio::AudioLibrary::PrerenderAsync(4);
}

SoundSetup::~SoundSetup() {
    if (prerender_.valid()) prerender_.wait();
}

}  // namespace qv::app
