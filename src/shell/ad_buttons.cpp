#include "shell/ad_buttons.h"

#include "platform/ui/button.h"
#include "sound/audio_manager.h"

namespace qv {

void AdButtons::Start() {
    AudioManager* audio = AudioManager::_instance.get();
    if (!audio) return;
    // The list outlives scenes; buttons of scenes already left read null and go.
    std::erase_if(audio->btn, [](const Ref<Button>& r) { return !r; });
    for (const Ref<Button>& b : buttons)
        if (b) audio->btn.push_back(b);
}

}  // namespace qv
