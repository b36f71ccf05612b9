/*
 * Gives the scene manager a title and a builder callback for each build index, including one slot
 * for a level supplied at run time.
 */
#include "content/build_list.h"

#include <memory>
#include <string>

#include "content/level_scene.h"
#include "content/loading_scenes.h"
#include "content/menu_scene.h"
#include "content/territory_scene.h"
#include "platform/scene/scene_manager.h"

namespace qv::content {

void RegisterBuildList() {
    SceneManager::SetScene(kLoadingScene, "Loading", BuildLoadingScene);
    SceneManager::SetScene(kMainScene, "Main", BuildMenuScene);
    SceneManager::SetScene(kTransitionScene, "Transition", BuildTransitionScene);
    // The lambda captures the number by value, as the loop variable is gone when it runs. Level 1
    // lands exactly on kFirstLevelScene.
    for (int level = 1; level <= kLevelCount; ++level)
        SceneManager::SetScene(kFirstLevelScene + level - 1, std::to_string(level),
                               [level] { BuildLevelSceneFromFile(level); });
    SceneManager::SetScene(kTerritoryScene, "Territory", BuildTerritoryScene);
}

int RegisterLevelFileScene(const LevelData& level) {
    // The lambda shares ownership of this copy, so the caller's level may go away before the scene
    // is built.
    auto data = std::make_shared<LevelData>(level);
    SceneManager::SetScene(kLevelFileScene, std::to_string(level.number), [data] { BuildLevelScene(data.get()); });
    return kLevelFileScene;
}

}  // namespace qv::content
