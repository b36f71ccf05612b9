#pragma once
// The loading screen (scene 0): loads the hub in the background with its bar and label, holds the
// finished load on screen for 2.5 s, then lets the hub in.
#include <functional>
#include <memory>
#include <string>

#include "language/localization.h"
#include "platform/core/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace qv {

/// The label while a load runs: "LOADING...(45%)" and its Chinese and Arabic forms.
std::string LoadingText(Language l, float progress);
/// The label once the load is ready.
std::string LoadedText(Language l);

/// Seconds the full bar stays on screen before the next scene is let in.
inline constexpr double kLoadedHold = 2.5;

class Loading : public Component {
public:
    std::shared_ptr<AsyncOperation> _operation;
    Ref<Image> _progressImage;
    Ref<Text> _progressText;

    void Start() override;

private:
    Routine LoadScene();
};

/// Writes a load's progress into a bar and its label.
void ShowProgress(Image* bar, Text* label, float progress);
/// The full bar and the final label.
void ShowLoaded(Image* bar, Text* label);

/// Shows a held load's progress on a bar and its label until the load is ready, then the full bar
/// for kLoadedHold seconds; then `letIn` lets the scene in (at once or later), and the routine waits
/// until the load is done.
Routine ShowLoad(std::shared_ptr<AsyncOperation> operation, Ref<Image> bar, Ref<Text> label,
                 std::function<void(std::weak_ptr<AsyncOperation>)> letIn);

}  // namespace qv
