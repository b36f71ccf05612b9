#include "backends/sdl_audio/sdl_audio_backend.h"

namespace qv {

bool InstallSdlAudioBackend() {
    std::shared_ptr<SdlAudioBackend> b = SdlAudioBackend::Open();
    AudioBackend::Set(b);  // null puts the null backend back; Open has said why
    return b != nullptr;
}

}  // namespace qv
