/*
 * Loads the hub behind a progress display and holds it back until the full bar has been seen.
 * Start finds the bar and label and runs LoadScene, which starts the load and leaves the waiting
 * to ShowLoad. ShowLoad takes its last step through a callback, so its caller decides when the
 * scene may enter.
 */
#include "menu/loading.h"

#include <algorithm>
#include <cmath>

#include "scenes/level_name.h"

namespace qv {

std::string LoadingText(Language l, float progress) {
    const char* prefix = l == Language::CN ? "加载中...(" : l == Language::AR ? "جار التحميل...(" : "LOADING...(";
    // Clamping keeps the label within 0..100, and rounding goes to the nearest whole: 0.456 shows
    // 46%.
    const long percent = std::lround(std::clamp(progress, 0.f, 1.f) * 100.f);
    return prefix + std::to_string(percent) + "%)";
}

std::string LoadedText(Language l) {
    if (l == Language::CN) return "加载中...(100%)";
    if (l == Language::AR) return "جار التحميل...(100%)";
    return "LOADING...(100%)";
}

void ShowProgress(Image* bar, Text* label, float progress) {
    if (bar) bar->fillAmount = progress;
    if (label) label->text = LoadingText(Localization::Current(), progress);
}

void ShowLoaded(Image* bar, Text* label) {
    if (bar) bar->fillAmount = 1;
    if (label) label->text = LoadedText(Localization::Current());
}

void Loading::Start() {
    if (Transform* t = transform()->Find("Progress/Fill")) _progressImage = t->gameObject()->GetComponent<Image>();
    if (Transform* t = transform()->Find("Progress/Text")) _progressText = t->gameObject()->GetComponent<Text>();
    StartCoroutine(this, LoadScene());
}

Routine ShowLoad(std::shared_ptr<AsyncOperation> operation, Ref<Image> bar, Ref<Text> label,
                 std::function<void(std::weak_ptr<AsyncOperation>)> letIn) {
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    bool released = false;
    while (!operation->isDone) {
        if (!released) ShowProgress(bar.get(), label.get(), operation->progress);
        // Progress of 0.9 counts as ready while activation is held. `released` makes letIn run
        // once and stops later frames from overwriting the full bar.
        if (!released && operation->progress >= 0.9f) {
            ShowLoaded(bar.get(), label.get());
            co_await WaitForSeconds(kLoadedHold);
            released = true;
            letIn(operation);
        }
        co_await NextFrame();
    }
}

// Not a coroutine itself: the load starts as soon as this is called, and ShowLoad's routine is
// returned.
Routine Loading::LoadScene() {
    _operation = SceneManager::LoadSceneAsync(kMainScene);
    return ShowLoad(_operation, _progressImage, _progressText, [](std::weak_ptr<AsyncOperation> op) {
        if (auto o = op.lock()) o->allowSceneActivation = true;
    });
}

}  // namespace qv
