#include "menu/loading.h"

#include <algorithm>
#include <cmath>

#include "scenes/level_name.h"

namespace qv {

std::string LoadingText(Language l, float progress) {
    const char* prefix = l == Language::CN ? "加载中...(" : l == Language::AR ? "جار التحميل...(" : "LOADING...(";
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

Routine Loading::LoadScene() {
    _operation = SceneManager::LoadSceneAsync(kMainScene);
    _operation->allowSceneActivation = false;
    bool released = false;
    while (!_operation->isDone) {
        if (!released) ShowProgress(_progressImage.get(), _progressText.get(), _operation->progress);
        if (!released && _operation->progress >= 0.9f) {
            ShowLoaded(_progressImage.get(), _progressText.get());
            co_await WaitForSeconds(kLoadedHold);
            _operation->allowSceneActivation = true;
            released = true;
        }
        co_await NextFrame();
    }
}

}  // namespace qv
