#include "app/launch.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/judge_server_connect.h"
#include "app/bot.h"
#include "app/check_levels.h"
#include "app/script.h"
#include "app/ui_dump.h"
#include "battle/battle_state.h"
#include "content/asset_paths.h"
#include "content/build_list.h"
#include "content/level_scene.h"
#include "platform/core/quote.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/store_keys.h"
#include "shell/ui_manager.h"

namespace qv::app {
namespace {

// The battle's state (empty outside a battle) and, in every scene, the advertisement client's.
bool WriteGameState(const std::string& path, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(BattleStateJson(), nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["ads"] = nlohmann::json::parse(AdStateJson(), nullptr, false);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << j.dump(2) << "\n";
    if (!out) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}
// The player bot at the controls of the battle on view, for scripts that need a battle played to its
// end: it plays, and a moment after the result shows it takes the result panel's next step (a won
// battle's "next", a lost one's way home). It goes with the battle's scene.
class BotAtTheControls : public Component {
public:
    explicit BotAtTheControls(uint64_t seed) : bot_(seed) {}
    void Update() override {
        UIManager* ui = UIManager::uiManager.get();
        if (ui && (ui->isWin || ui->isLose)) {
            if (ended_ < 0) ended_ = Time::unscaledTimeAsDouble();
            if (!pressed_ && Time::unscaledTimeAsDouble() - ended_ > 1.5) {
                pressed_ = true;
                ui->NextStep();
            }
            return;
        }
        bot_.Tick();
    }

private:
    PlayerBot bot_;
    double ended_ = -1;
    bool pressed_ = false;
};

void RegisterGameActions() {
    ScriptActions::Register("dump-state", [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "dump-state takes one path";
            return false;
        }
        return WriteGameState(args[0], error);
    });
    ScriptActions::Register("autoplay-battle", [](const std::vector<std::string>& args, std::string& error) {
        if (!args.empty()) {
            error = "autoplay-battle takes no arguments";
            return false;
        }
        if (!UIManager::uiManager) {
            error = "no battle on view";
            return false;
        }
        GameObject::Create("BotAtTheControls")->AddComponent<BotAtTheControls>(7);
        return true;
    });
    ScriptActions::Register("dump-ui", [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "dump-ui takes one path";
            return false;
        }
        return WriteUiDump(args[0], error);
    });
}

// Deploys exactly the given heroes.
void DeployHeroes(const std::vector<int>& heroes) {
    for (int i = 0; i < 9; ++i) {
        const std::string key = keys::HeroKey(i);
        const bool wanted = std::find(heroes.begin(), heroes.end(), i) != heroes.end();
        if (wanted) Store::SetString(key, keys::HeroDeployed);
        else if (Store::GetString(key, "") == keys::HeroDeployed) Store::SetString(key, keys::HeroResting);
    }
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
    // As the hero gallery would, for every kind of run.
    if (!o.heroes.empty()) DeployHeroes(o.heroes);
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
    } else {
        // "#12" is a build index (checked to be digits when the options were read); a plain number
        // is a level name like any other scene name.
        const int count = SceneManager::sceneCountInBuildSettings();
        const int index = o.scene[0] == '#' ? std::atoi(o.scene.c_str() + 1) : SceneManager::IndexOf(o.scene);
        if (index < 0 || index >= count) {
            error = "unknown scene " + Quote(o.scene) + " (a scene name, a level from 1 to 35, or #0 to #" +
                    std::to_string(count - 1) + ")";
            return false;
        }
        ok = SceneManager::LoadScene(index);
    }
    if (!ok) error = "unknown scene " + Quote(o.level > 0 ? std::to_string(o.level) : o.scene);
    return ok;
}

int RunBatchMode(const Options& o) {
    if (o.checkLevels) return RunCheckLevels(o);
    if (o.autoplay) return RunAutoplay(o);
    return -1;
}

}  // namespace qv::app
