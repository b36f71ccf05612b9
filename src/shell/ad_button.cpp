#include "shell/ad_button.h"

#include "platform/ui/button.h"
#include "shell/audio_manager.h"

namespace qv {

void AdButton::Start() {
    AudioManager* audio = AudioManager::_instance.get();
    Button* b = GetComponent<Button>();
    if (!audio || !b) return;
    // The list outlives scenes; buttons of scenes already left read null and go.
    std::erase_if(audio->btn, [](const Ref<Button>& r) { return !r; });
    audio->btn.emplace_back(b);
}

}  // namespace qv
