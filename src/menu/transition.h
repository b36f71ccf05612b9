#pragma once
// The transition screen (scene 2): loads the level named in the player record like the loading screen,
// then grows its cover over the screen before the level is let in.
#include <memory>

#include "platform/core/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace qv {

class Transition : public Component {
public:
    std::shared_ptr<AsyncOperation> _operation;
    Ref<Image> _progressImage;
    Ref<Text> _progressText;
    /// The cover that grows to scale 11 before the level is shown.
    Ref<GameObject> transition;

    static constexpr float kCoverScale = 11;
    static constexpr float kCoverSeconds = 0.5f;

    void Start() override;

private:
    Routine LoadScene();
};

}  // namespace qv
