/*
 * Finds the progress widgets, starts loading the checked level in the background and hands both to
 * ShowLoad, with a callback that grows the cover and then lets the level activate.
 */
#include "menu/transition.h"

#include "menu/loading.h"
#include "platform/tween/tweens.h"
#include "progress/data_manager.h"
#include "scenes/level_name.h"

namespace qv {

void Transition::Start() {
    if (Transform* t = transform()->Find("bg/logoBg/logo")) _progressImage = t->gameObject()->GetComponent<Image>();
    if (Transform* t = transform()->Find("bg/logoBg/Text")) _progressText = t->gameObject()->GetComponent<Text>();
    StartCoroutine(this, LoadScene());
}

Routine Transition::LoadScene() {
    DataManager* data = DataManager::_dataManager.get();
    // Without a DataManager the name is empty, which CheckedLevelName turns into level 1.
    const std::string level = CheckedLevelName(data ? data->levelName : std::string(), "levelName");
    _operation = SceneManager::LoadSceneAsync(level);
    // The cover grows over the screen first; the level comes in behind it.
    Ref<GameObject> coverRef = transition;
    // The callback gets a weak pointer, so a pending cover tween does not keep the operation
    // alive.
    return ShowLoad(_operation, _progressImage, _progressText, [coverRef](std::weak_ptr<AsyncOperation> op) {
        auto letIn = [op] {
            if (auto o = op.lock()) o->allowSceneActivation = true;
        };
        if (GameObject* cover = coverRef.get()) {
            cover->SetActive(true);
            Tweens::ScaleTo(cover, kCoverScale, kCoverSeconds).SetEase(Ease::Linear).OnComplete(letIn);
        } else {
            letIn();
        }
    });
}

}  // namespace qv
