#include "content/build_list.h"

#include <string>

#include "platform/scene/scene_manager.h"

namespace qv::content {

void RegisterBuildList() {
    SceneManager::SetScene(kLoadingScene, "Loading");
    SceneManager::SetScene(kMainScene, "Main");
    SceneManager::SetScene(kTransitionScene, "Transition");
    for (int level = 1; level <= kLevelCount; ++level)
        SceneManager::SetScene(kFirstLevelScene + level - 1, std::to_string(level));
    SceneManager::SetScene(kTerritoryScene, "Territory");
}

}  // namespace qv::content
