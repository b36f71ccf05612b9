#include "app/launch.h"

#include <cstdlib>

#include "app/check_levels.h"
#include "app/script.h"
#include "app/ui_dump.h"
#include "battle/battle_state.h"
#include "content/asset_paths.h"
#include "content/build_list.h"
#include "content/level_scene.h"
#include "platform/scene/scene_manager.h"

namespace qv::app {
namespace {

void RegisterGameActions() {
    ScriptActions::Register("dump-state", [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "dump-state takes one path";
            return false;
        }
        return WriteBattleState(args[0], error);
    });
    ScriptActions::Register("dump-ui", [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "dump-ui takes one path";
            return false;
        }
        return WriteUiDump(args[0], error);
    });
}

}  // namespace

bool PrepareLaunch(const Options& o, std::string& error) {
    content::RegisterBuildList();
    RegisterGameActions();
    if (!o.levelFile.empty()) {
        auto level = content::LoadCheckedLevel(o.levelFile, error);
        if (!level) return false;
        return SceneManager::LoadScene(content::RegisterLevelFileScene(*level));
    }
    bool ok;
    if (o.level > 0) {
        // A level asked for by number is checked first, so a bad file refuses it with its message.
        const std::string path = content::LevelFilePath(o.level);
        if (path.empty()) {
            error = "level " + std::to_string(o.level) + ": no level file";
            return false;
        }
        if (!content::LoadCheckedLevel(path, error)) return false;
        ok = SceneManager::LoadScene(std::to_string(o.level));
    } else if (o.scene.empty()) {
        ok = SceneManager::LoadScene(kLoadingScene);
    } else if (o.scene[0] == '#') {
        // "#12" is a build index; a plain number is a level name.
        ok = SceneManager::LoadScene(std::atoi(o.scene.c_str() + 1));
    } else {
        bool numeric = o.scene.find_first_not_of("0123456789") == std::string::npos;
        ok = numeric && SceneManager::IndexOf(o.scene) < 0 ? SceneManager::LoadScene(std::atoi(o.scene.c_str()))
                                                           : SceneManager::LoadScene(o.scene);
    }
    if (!ok) error = "unknown scene \"" + (o.level > 0 ? std::to_string(o.level) : o.scene) + "\"";
    return ok;
}

int RunBatchMode(const Options& o) {
    if (o.checkLevels) return RunCheckLevels(o);
    if (o.autoplay) return RunAutoplay(o);
    return -1;
}

}  // namespace qv::app
