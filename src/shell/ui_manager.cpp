#include "shell/ui_manager.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"

namespace qv {

Ref<UIManager> UIManager::uiManager;

void UIManager::Awake() { uiManager = this; }

void UIManager::Start() { totalNum = redNum + yellowNum + blueNum + greenNum; }

void UIManager::OnDestroy() {
    if (uiManager.get() == this) uiManager.reset();
}

void UIManager::Win() {
    QV_LOG_INFO("level %s won after %.1f s", SceneManager::GetActiveScene().name.c_str(), Time::timeAsDouble());
}

void UIManager::Lose() {
    QV_LOG_INFO("level %s lost after %.1f s", SceneManager::GetActiveScene().name.c_str(), Time::timeAsDouble());
}

}  // namespace qv
