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
    const std::string level = CheckedLevelName(data ? data->levelName : std::string(), "levelName");
    _operation = SceneManager::LoadSceneAsync(level);
    _operation->allowSceneActivation = false;
    bool released = false;
    while (!_operation->isDone) {
        if (!released) ShowProgress(_progressImage.get(), _progressText.get(), _operation->progress);
        if (!released && _operation->progress >= 0.9f) {
            ShowLoaded(_progressImage.get(), _progressText.get());
            co_await WaitForSeconds(kLoadedHold);
            released = true;
            std::weak_ptr<AsyncOperation> op = _operation;
            auto letIn = [op] {
                if (auto o = op.lock()) o->allowSceneActivation = true;
            };
            if (GameObject* cover = transition.get()) {
                cover->SetActive(true);
                Tweens::ScaleTo(cover, kCoverScale, kCoverSeconds).SetEase(Ease::Linear).OnComplete(letIn);
            } else {
                letIn();
            }
        }
        co_await NextFrame();
    }
}

}  // namespace qv
